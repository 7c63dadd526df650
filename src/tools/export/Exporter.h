#pragma once

#include "FieldDefs.h"
#include "lists/InfoViewFieldInfo.h"
#include "qrTypes.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class IExportFileWriter;
class TDataSet;
class TField;
class TGridViewSetting;
class TInfoClass;

// A value on its way to the file, with the kind of column it came from (ftString for a text a
// helper made up).
struct TExportValue {
    QVariant Value;
    TFieldType Kind = ftString;
};

// Turns values into the texts written: codes into names, Booleans into yes or no, dates into the
// short date and time formats.
class IExportFieldFormatter
{
public:
    virtual ~IExportFieldFormatter() = default;
    virtual QString Format(const QString& fieldName, const TExportValue& value) const = 0;
    // The date format (QLocale syntax) of date fields; the user's short date format until set.
    virtual void SetDateFormat(const QString& format) = 0;
};

class TExportFieldFormatter : public IExportFieldFormatter
{
public:
    // tableName: the record table whose codes are looked up, letter case ignored.
    explicit TExportFieldFormatter(const QString& tableName);

    QString Format(const QString& fieldName, const TExportValue& value) const override;
    void SetDateFormat(const QString& format) override { dateFormat_ = format; }

private:
    QString DateText(TDateTime value) const;

    QString tableName_;
    QString dateFormat_;
    // The rows of the code and date tables that belong to the table.
    QList<int> codeRows_;
    QList<int> dateRows_;
};

// What a record type changes on the way out: its pseudo-fields, its report captions and its values.
class TExportInfoHelper
{
public:
    explicit TExportInfoHelper(bool isReport);
    virtual ~TExportInfoHelper() = default;

    // The helper registered for the record class, else this base.
    static std::unique_ptr<TExportInfoHelper> Create(const TInfoClass& infoClass, bool isReport);

    // The column that holds a field.
    virtual QString MapFieldName(const QString& fieldName) const;
    virtual QString GetCaption(const QString& fieldName, const QString& displayName) const;
    // The value of a field from its column (a field of dataSet) in the current row of dataSet.
    virtual TExportValue GetFieldValue(const TDataSet& dataSet, const TField& column,
        const QString& fieldName, const IExportFieldFormatter& formatter) const;

protected:
    bool IsReport() const { return isReport_; }

private:
    bool isReport_;
};

// Events: the start and end columns split into date and time pseudo-fields.
class TExportEventHelper : public TExportInfoHelper
{
public:
    using TExportInfoHelper::TExportInfoHelper;

    QString MapFieldName(const QString& fieldName) const override;
    QString GetCaption(const QString& fieldName, const QString& displayName) const override;
    TExportValue GetFieldValue(const TDataSet& dataSet, const TField& column, const QString& fieldName,
        const IExportFieldFormatter& formatter) const override;
};

class TExportTaskHelper : public TExportInfoHelper
{
public:
    using TExportInfoHelper::TExportInfoHelper;

    QString GetCaption(const QString& fieldName, const QString& displayName) const override;
};

// Walks the rows of a data set into a writer, one row per record and one column per field.
class TExporter
{
public:
    // position: rows written so far; setting cancel stops the run.
    using TProgress = std::function<void(int position, bool& cancel, int total)>;

    // Answers false when cancelled. The file is saved only after a complete run: a cancel or an error
    // (which propagates) leaves the target as it was. The data set is back on its row afterwards and
    // its controls and scroll handlers as they were.
    static bool Run(const TInfoClass& infoClass, TDataSet& dataSet, const TProgress& progress,
        IExportFieldFormatter& formatter, IExportFileWriter& writer, TExportableFieldInfoDynArray fields,
        const TGridViewSetting* setting);
};
