#pragma once

#include "Exception.h"
#include "qrTypes.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TDomainObject;
class TField;
class TInfoClass;
class TKoSerializedPasswords;

// A date that the row's calendar cannot hold, in a column that the record cannot be without. Its message
// names the date as read; the importer names the cells it was read from instead (MessageFor).
class EImportDateOutsideCalendar : public Exception
{
public:
    EImportDateOutsideCalendar(QString column, TDateTime date, TDateTime first, TDateTime last);

    const QString& Column() const { return column_; }
    // The message with the date given as the text.
    QString MessageFor(const QString& date) const { return MessageOf(date, first_, last_); }

private:
    EImportDateOutsideCalendar(QString column, const QString& date, QString first, QString last);
    static QString MessageOf(const QString& date, const QString& first, const QString& last);

    QString column_;
    QString first_;
    QString last_;
};

// A secret read from a protected column of an imported row, kept until the row's record has been
// committed: the password store is written only for records that exist.
struct TImportPendingSecret {
    TKoSerializedPasswords* Store = nullptr;
    int RecordID = 0;
    QString Secret;
};

// What a record type does besides the plain column writes of the importer. One helper serves one run;
// the record is the new row's object, attached to the importer's row source.
class TImportInfoHelper
{
public:
    virtual ~TImportInfoHelper() = default;

    virtual void BeforeFields(TDomainObject& record);
    // Derives columns, takes a new key, stamps the times and puts an importance outside 0..4 to normal.
    virtual void PrepareRecord(TDomainObject& record);
    // Whether the last PrepareRecord set the record's end, which lay before its start, to the start;
    // never in the base.
    virtual bool MovedEndToStart() const;
    virtual void AfterPost(TDomainObject& record);
    // The record type's target fields beyond the columns of its list page; none in the base.
    virtual void AddImportableFields(TFieldNameDisplayNamePairDynArray& pairs) const;
    // Takes the source value of a target field that no column holds as it is (a part of a date, a
    // rich text) and answers true; false leaves the value to be converted into its column.
    virtual bool TakeValue(TDomainObject& record, const QString& fieldName, const QVariant& value);
    // The row's column for a target field name; the name itself in the base.
    virtual QString MapFieldName(const QString& fieldName) const;
    // A text column that holds text already keeps it when the new text is empty; others take the value.
    virtual void SetFieldValue(TField& field, const QString& fieldName, const QVariant& value);
    // The secrets of the record last posted, handed over once; none in the base.
    virtual std::vector<TImportPendingSecret> TakeSecrets();

    // The helper of the record class; the base helper for a class without one of its own.
    static std::unique_ptr<TImportInfoHelper> CreateFor(const TInfoClass& infoClass);
    using TFactory = std::function<std::unique_ptr<TImportInfoHelper>()>;
    // Answers the factory it replaces (empty when none), so that it can be put back.
    static TFactory Register(const QString& className, TFactory factory);
};

// Record types with secrets: the protected columns are read out of the row before it is posted and
// cleared there, so that the table never holds them.
class TImportPasswordHelperBase : public TImportInfoHelper
{
public:
    void PrepareRecord(TDomainObject& record) override;
    void AfterPost(TDomainObject& record) override;
    std::vector<TImportPendingSecret> TakeSecrets() override;

private:
    QStringList fieldNames_;
    QStringList texts_;
    std::vector<TImportPendingSecret> secrets_;
};
