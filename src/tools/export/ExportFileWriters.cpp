/*
 * Builds an export in memory, as comma-separated lines or as HTML table rows, and writes it to
 * disk in Save. SetFields comes before the first WriteRow because it produces the caption line
 * and, for HTML, the visibility list by which WriteRow drops cells. A grid setting has to be given
 * before SetFields, which is where it is evaluated.
 */
#include "export/ExportFileWriters.h"

#include "Exception.h"
#include "qrFileUtils.h"
#include "qrInternetUtils.h"
#include "records/GridViewSetting.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace
{

const QString CsvLineEnd = QStringLiteral("\r\n");

bool CsvItemNeedsQuotes(const QString& item)
{
    for (const QChar c : item) {
        // Everything up to U+0020 counts, so a line break inside a value forces quotes and does
        // not read as the end of the row.
        if (c.unicode() <= u' ' || c == u',' || c == u'"')
            return true;
    }
    return false;
}

} // namespace

TCSVFileWriter::TCSVFileWriter(const QString& fileName)
    : fileName_(fileName)
{
}

QString TCSVFileWriter::CommaText(const QStringList& items)
{
    // Joined as it is, a single empty item would give a blank line that does not show a value was
    // there.
    if (items.size() == 1 && items.constFirst().isEmpty())
        return QStringLiteral("\"\"");
    QStringList quoted;
    quoted.reserve(items.size());
    for (const QString& item : items) {
        // For example, a"b is written as "a""b", while an empty item among others stays empty
        // between its commas.
        if (CsvItemNeedsQuotes(item))
            quoted.append(u'"' + QString(item).replace(u'"', QStringLiteral("\"\"")) + u'"');
        else
            quoted.append(item);
    }
    return quoted.join(u',');
}

void TCSVFileWriter::SetFields(const TExportableFieldInfoDynArray& fields)
{
    QStringList captions;
    for (const TExportableFieldInfo& field : fields)
        captions.append(field.DisplayName);
    text_ += CommaText(captions) + CsvLineEnd;
}

void TCSVFileWriter::WriteRow(const QStringList& values)
{
    text_ += CommaText(values) + CsvLineEnd;
}

void TCSVFileWriter::Save()
{
    TFileUtils::SaveTextFile(fileName_, text_, TFileAccess::OwnerOnly);
}

THtmlFileWriter::THtmlFileWriter(
    const QString& fileName, const QString& title, const QString& templateFileName)
    : fileName_(fileName)
    , title_(title)
    , templateFileName_(templateFileName)
{
}

QString THtmlFileWriter::EscapeText(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("&nbsp;");
    // Memos keep whatever line breaks they were typed or imported with.
    QString lines = text;
    // CR LF pairs go first; if lone CRs were replaced before them, each pair would become two
    // breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    lines.replace(u'\n', QStringLiteral("\r\n"));
    return TInternetUtils::HTMLEncode(lines);
}

QString THtmlFileWriter::FillTemplate(
    const QString& templateText, const QString& title, const QString& header, const QString& content)
{
    // The marks match in any case, which is why the captured name is lowered before it is
    // compared.
    static const QRegularExpression marks(
        QStringLiteral("%(title|gridheader|gridcontent)%"), QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    for (auto it = marks.globalMatch(templateText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(templateText).mid(last, match.capturedStart() - last);
        const QString mark = match.captured(1).toLower();
        // Only the title is encoded here: the header and content arrive as finished markup, and
        // encoding them would show their tags as text.
        if (mark == u"title")
            result += TInternetUtils::HTMLEncode(title);
        else if (mark == u"gridheader")
            result += header;
        else
            result += content;
        last = match.capturedEnd();
    }
    result += QStringView(templateText).mid(last);
    return result;
}

// A field is hidden only when the setting knows its column and marks it invisible; an unknown
// column is written.
bool THtmlFileWriter::IsFieldVisible(const TExportableFieldInfo& field) const
{
    if (!setting_)
        return true;
    const TGridColumnInfo* column = setting_->FindColumn(field.ColumnName);
    return !column || column->Visible;
}

void THtmlFileWriter::SetFields(const TExportableFieldInfoDynArray& fields)
{
    // Widths are shared among the visible fields alone, so the total must be complete before the
    // first cell is built.
    visible_.clear();
    int total = 0;
    for (const TExportableFieldInfo& field : fields) {
        visible_.append(IsFieldVisible(field));
        if (visible_.constLast())
            total += field.Width;
    }
    QString cells;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (!visible_[i])
            continue;
        // Visible widths of 50, 100 and 150 give 16, 33 and 50 percent, rounded down. A total
        // below 1 leaves the attribute out and avoids dividing by zero; the 64-bit product keeps a
        // large width from overflowing.
        const QString width = total < 1
            ? QString()
            : QStringLiteral(" width=\"%1%\"").arg(qint64(fields[i].Width) * 100 / total);
        // Passing both texts to one arg call keeps a caption that contains "%1" from being taken
        // for a placeholder.
        cells += QStringLiteral("<th%1>%2</th>").arg(width, EscapeText(fields[i].DisplayName));
    }
    header_ = QStringLiteral("<tr>%1</tr>").arg(cells);
}

void THtmlFileWriter::WriteRow(const QStringList& values)
{
    QString cells;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Values beyond the known fields are written too, so the index never runs past the
        // visibility list.
        if (i >= visible_.size() || visible_[i])
            cells += QStringLiteral("<td>%1</td>").arg(EscapeText(values[i]));
    }
    rows_.append(QStringLiteral("<tr>%1</tr>").arg(cells));
}

void THtmlFileWriter::Save()
{
    if (!QFileInfo(templateFileName_).isFile())
        throw Exception(QStringLiteral("Cannot open file \"%1\". The file does not exist.")
                            .arg(QDir::toNativeSeparators(templateFileName_)));
    const QString text = TFileUtils::LoadTextFile(templateFileName_);
    TFileUtils::SaveTextFile(fileName_, FillTemplate(text, title_, header_, rows_.join(QStringLiteral("\r\n"))),
        TFileAccess::OwnerOnly);
}
