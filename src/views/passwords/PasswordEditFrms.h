#pragma once

#include "passwords/PasswordObjectEditFrm.h"

class QFormLayout;

// The editor of passwords: title, location (opened with its button), user name, account and password.
class TEditPasswordForm : public TPasswordObjectEditForm
{
    Q_OBJECT

public:
    explicit TEditPasswordForm(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;

    TqrDBEdit* edtTitle;
    TqrDBEdit* edtLocation;
    TqrDBEdit* edtUserName;
    TqrDBEdit* edtAccountID;
    TqrDBEdit* edtPassword;
    QCheckBox* cbHidePassword;

protected:
    QWidget* GetFirstControl() const override { return edtTitle; }
};

// The editor of software registration codes. The code is shown in plain text: its hide box stays
// hidden and unchecked.
class TEditSoftRegCodeForm : public TPasswordObjectEditForm
{
    Q_OBJECT

public:
    explicit TEditSoftRegCodeForm(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;

    TqrDBEdit* edtSoftwareName;
    TqrDBEdit* edtSoftwareURL;
    TqrDBEdit* edtRegUserName;
    TqrDBEdit* edtSoftwareVersion;
    TqrDBEdit* edtRegCode;
    QCheckBox* cbHideRegCode;

protected:
    QWidget* GetFirstControl() const override { return edtSoftwareName; }
};

class TEditFTPAccountForm : public TPasswordObjectEditForm
{
    Q_OBJECT

public:
    explicit TEditFTPAccountForm(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;

    TqrDBEdit* edtName;
    TqrDBEdit* edtHost;
    TqrDBEdit* edtPort;
    TqrDBEdit* edtUserName;
    TqrDBEdit* edtPassword;
    QCheckBox* cbHidePassword;

protected:
    QWidget* GetFirstControl() const override { return edtName; }
};

class TEditFavoriteURLForm : public TPasswordObjectEditForm
{
    Q_OBJECT

public:
    explicit TEditFavoriteURLForm(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;

    TqrDBEdit* edtTitle;
    TqrDBEdit* edtURL;
    TqrDBEdit* edtUserName;
    TqrDBEdit* edtPassword;
    QCheckBox* cbHidePassword;

protected:
    QWidget* GetFirstControl() const override { return edtTitle; }
};

// Files the five editors for their record classes.
void RegisterPasswordEditors();
