#pragma once

#include "lists/InfoViewFieldInfo.h"

#include <QString>
#include <QStringList>

class TGridViewSetting;

// Where the exporter puts its rows. Nothing reaches the target file before Save, which replaces it
// in one step; a writer dropped without Save leaves the target as it was. The file is readable by its
// owner alone, as the data file is: an export may hold passwords.
class IExportFileWriter
{
public:
    virtual ~IExportFileWriter() = default;
    // A report writer gets the short captions and the readable texts of the report.
    virtual bool IsReportWriter() const = 0;
    // May be null: every field is written.
    virtual void SetGridSetting(const TGridViewSetting* setting) = 0;
    virtual void SetFields(const TExportableFieldInfoDynArray& fields) = 0;
    // One text per field, in the fields' order.
    virtual void WriteRow(const QStringList& values) = 0;
    // Raises Exception when the file cannot be written (or a template cannot be read).
    virtual void Save() = 0;
};

// Comma-separated values, UTF-8, one CR LF ended line per row after the captions' line.
class TCSVFileWriter : public IExportFileWriter
{
public:
    explicit TCSVFileWriter(const QString& fileName);

    // An item with a blank, a control character, a comma or a double quote is quoted, inner double
    // quotes doubled; a line of a single empty item is written as two double quotes.
    static QString CommaText(const QStringList& items);

    bool IsReportWriter() const override { return false; }
    void SetGridSetting(const TGridViewSetting*) override { }
    void SetFields(const TExportableFieldInfoDynArray& fields) override;
    void WriteRow(const QStringList& values) override;
    void Save() override;

private:
    QString fileName_;
    QString text_;
};

// An HTML table filled into a template at its "%title%", "%gridheader%" and "%gridcontent%" marks.
class THtmlFileWriter : public IExportFileWriter
{
public:
    THtmlFileWriter(const QString& fileName, const QString& title, const QString& templateFileName);

    // Empty text as a non-breaking space; & < > as entities; every kind of line break as <br>.
    static QString EscapeText(const QString& text);
    // The marks of the template replaced in one pass, so that a value holding a mark stays as it is.
    static QString FillTemplate(
        const QString& templateText, const QString& title, const QString& header, const QString& content);

    bool IsReportWriter() const override { return true; }
    void SetGridSetting(const TGridViewSetting* setting) override { setting_ = setting; }
    void SetFields(const TExportableFieldInfoDynArray& fields) override;
    void WriteRow(const QStringList& values) override;
    void Save() override;

private:
    bool IsFieldVisible(const TExportableFieldInfo& field) const;

    QString fileName_;
    QString title_;
    QString templateFileName_;
    const TGridViewSetting* setting_ = nullptr;
    QList<bool> visible_;
    QString header_;
    QStringList rows_;
};
