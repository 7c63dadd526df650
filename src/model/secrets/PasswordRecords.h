#pragma once

#include "secrets/PasswordObjectBase.h"

// A password the user keeps: title, location, user name, account and the password itself.
class TPassword : public TPasswordObject
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
    QStringList GetProtectedFieldNames() const override;
    TKoSerializedPasswords& GetPasswordStore(const QString& fieldName) const override;

    QString GetLocation() const;
    QString GetPassword() const;
    void SetPassword(const QString& value);
};

// A registration code of a program the user owns.
class TSoftRegCode : public TPasswordObject
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
    QStringList GetProtectedFieldNames() const override;
    TKoSerializedPasswords& GetPasswordStore(const QString& fieldName) const override;

    QString GetSoftwareURL() const;
    QString GetRegCode() const;
    void SetRegCode(const QString& value);
};

// An FTP account.
class TFTPAccount : public TPasswordObject
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
    QStringList GetProtectedFieldNames() const override;
    TKoSerializedPasswords& GetPasswordStore(const QString& fieldName) const override;

    // The null integer for NULL.
    int GetPort() const;
    void SetPort(int value);
    QString GetPassword() const;
    void SetPassword(const QString& value);

protected:
    void InitNewRecord() override;
};

// A favourite web address with a login. Typing the address fills a title that is empty or that shows the
// address as it was or is, in any letter case.
class TFavoriteURL : public TPasswordObject
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
    QStringList GetProtectedFieldNames() const override;
    TKoSerializedPasswords& GetPasswordStore(const QString& fieldName) const override;

    QString GetTitle() const;
    void SetTitle(const QString& value);
    QString GetURL() const;
    void SetURL(const QString& value);
    QString GetPassword() const;
    void SetPassword(const QString& value);

protected:
    void Initialize() override;

private:
    void URLChanged();
};

// Registers the five record classes with secrets and their mapper.
void RegisterPasswordRecordClasses();
