/*
 * Runs whole exports of a contact page to CSV and HTML files, and tests the writers' parts on
 * their own. The fixture saves contacts that are hard to write, exports the page's rows through
 * TExporter::Run and has a script read the file back, so the result is judged by another parser
 * than the program's. What is read back is compared with the page's own rows in the page's order.
 * Other tests watch the target file: who may read it, and that it stays as it was when an export
 * is cancelled or fails. The contacts have to be saved before the page is opened.
 */
#include "AppInfo.h"
#include "DataSet.h"
#include "Exception.h"
#include "ExportFixture.h"
#include "export/ExportFileWriters.h"
#include "export/Exporter.h"
#include "import/CsvDateFormats.h"
#include "records/ViewSetting.h"

#include <QFile>
#include <QFileInfo>

namespace morvallin::test
{
namespace
{

class ExportFilesTest : public ExportTest
{
protected:
    // Takes the rows and the column settings from the open page, so OpenContactPage() must come
    // first. The result is false when the progress callback cancels; errors come out as
    // exceptions.
    bool Export(IExportFileWriter& writer, const TExporter::TProgress& progress = {})
    {
        TExportFieldFormatter formatter(QStringLiteral("T_Contact"));
        return TExporter::Run(TContact::ClassType(), page_->GetDataSet()->DataSet(), progress, formatter,
            writer, ContactFields(), &page_->GetViewSetting()->GetGridViewSetting());
    }
    // The text columns of the page's rows in its order, as the exporter's fields list them; other
    // columns are left empty here and not compared.
    QList<QStringList> TextRows(bool visibleOnly)
    {
        const TGridViewSetting& setting = page_->GetViewSetting()->GetGridViewSetting();
        TExportableFieldInfoDynArray fields = ContactFields();
        // Drops the fields whose column is hidden in the grid, as the HTML writer does. The page's
        // setting must have a column for each field, since the result of the search is used
        // directly.
        if (visibleOnly)
            fields.removeIf([&setting](const TExportableFieldInfo& field) {
                return !setting.FindColumn(field.ColumnName)->Visible;
            });
        // This is the page's own data set, so the walk moves its cursor and leaves it at the end.
        TDataSet& dataSet = page_->GetDataSet()->DataSet();
        QList<QStringList> rows;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            QStringList row;
            for (const TExportableFieldInfo& field : fields) {
                const TField* column = dataSet.FieldByName(field.FieldName);
                // Numbers, dates and the like pass through the formatter and need not read back as
                // the column's own text. Their empty entry keeps the positions in line and tells
                // CompareTextColumns to skip them.
                row.append(IsTextType(column->DataType()) ? column->AsString() : QString());
            }
            rows.append(row);
        }
        return rows;
    }
    // An HTML table shows the visible columns only.
    void CompareTextColumns(const QList<QStringList>& readBack, bool visibleOnly)
    {
        const QList<QStringList> expected = TextRows(visibleOnly);
        // A failed ASSERT leaves only this function, not the test that called it. Within it, the
        // two size checks keep the indexes below in range.
        ASSERT_EQ(readBack.size(), expected.size());
        for (qsizetype r = 0; r < expected.size(); ++r) {
            ASSERT_EQ(readBack[r].size(), expected[r].size()) << "row " << r;
            for (qsizetype c = 0; c < expected[r].size(); ++c) {
                // Empty means either a column that is not text or a text that is empty, so neither
                // is compared; the tests look for the important values by name as well.
                if (!expected[r][c].isEmpty()) {
                    EXPECT_EQ(readBack[r][c], expected[r][c]) << "row " << r << " column " << c;
                }
            }
        }
    }
    // The values hold what a writer can get wrong: a comma and quotes, a line break inside a
    // value, HTML markup, a leading blank that trimming would lose, a text that looks like a
    // formula, and letters outside Latin-1.
    void SaveAwkwardContacts()
    {
        SaveContact([](TContact& c) {
            SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral("Ann, \"the\" First"));
            SetColumn(c, QStringLiteral("C_LastName"), QStringLiteral("Zoë Ünal"));
            SetColumn(c, QStringLiteral("C_Email"), QStringLiteral("=1+2"));
            SetColumn(c, QStringLiteral("C_Company"), QStringLiteral("Line one\r\nLine two & <b>three</b>"));
        });
        SaveContact([](TContact& c) {
            SetColumn(c, QStringLiteral("C_FirstName"), QStringLiteral(" lead"));
            SetColumn(c, QStringLiteral("C_LastName"), QStringLiteral("日本語"));
            SetColumn(c, QStringLiteral("C_Email"), QStringLiteral("b@example.org"));
        });
    }
    static QStringList AllCells(const QList<QStringList>& rows)
    {
        QStringList cells;
        for (const QStringList& row : rows)
            cells += row;
        return cells;
    }
};

TEST_F(ExportFilesTest, CsvReadsBackWithEveryValueAsItWas)
{
    SaveAwkwardContacts();
    OpenContactPage();
    const QString fileName = out_.file(QStringLiteral("contacts.csv"));
    TCSVFileWriter writer(fileName);
    ASSERT_FALSE(ContactFields().isEmpty());
    ASSERT_TRUE(Export(writer));

    // The first row read back is the header. takeFirst() removes it below, so that the rows left
    // match the records one to one.
    QList<QStringList> rows = ReadBack("read_csv.py", fileName);
    ASSERT_FALSE(rows.isEmpty());
    QStringList captions;
    for (const TExportableFieldInfo& field : ContactFields())
        captions.append(field.DisplayName);
    EXPECT_EQ(rows.takeFirst(), captions);
    CompareTextColumns(rows, false);
    // The values that need quoting or carry line breaks are among the columns compared.
    const QStringList cells = AllCells(rows);
    for (const char* value :
        {"Ann, \"the\" First", "Zoë Ünal", "=1+2", "Line one\r\nLine two & <b>three</b>", " lead"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(value))) << value;
    EXPECT_TRUE(QFile(fileName).open(QIODevice::ReadOnly));
    EXPECT_TRUE(readFileBytes(fileName).endsWith("\r\n"));
}

TEST_F(ExportFilesTest, HtmlTableHasOneRowPerRecordAndTheTitleLiterally)
{
    SaveAwkwardContacts();
    OpenContactPage();
    const QString fileName = out_.file(QStringLiteral("contacts.htm"));
    // The title holds markup and one of the template's own marks. It must come back letter for
    // letter, neither taken as HTML nor filled with the table.
    const QString title = QStringLiteral("<b>& %gridcontent% Zoë");
    THtmlFileWriter writer(fileName, title, TAppInfo::GetReportTemplateFileName());
    ASSERT_TRUE(Export(writer));

    QList<QStringList> rows = ReadBack("read_html.py", fileName);
    // The script gives the title as the first row and the column headings as the second; both are
    // taken off, in this order, before the records are compared.
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows.takeFirst(), QStringList {title});
    const QStringList header = rows.takeFirst();
    // The table's rows: one per record, the title's mark left alone.
    CompareTextColumns(rows, true);
    const QStringList cells = AllCells(rows);
    EXPECT_TRUE(cells.contains(QStringLiteral("Line one\r\nLine two & <b>three</b>")));
    EXPECT_FALSE(header.isEmpty());
}

TEST_F(ExportFilesTest, ExportsAreReadableByTheirOwnerAloneAsTheDataFileIs)
{
    SaveAwkwardContacts();
    OpenContactPage();
    const QString csvFile = out_.file(QStringLiteral("passwords.csv"));
    const QString htmlFile = out_.file(QStringLiteral("passwords.htm"));
    // Both targets exist beforehand and are open to group and others, so an export that merely
    // kept the old file's permissions would fail here.
    for (const QString& path : {csvFile, htmlFile}) {
        writeFileBytes(path, "old");
        ASSERT_TRUE(
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup | QFile::ReadOther));
    }
    TCSVFileWriter csv(csvFile);
    THtmlFileWriter html(htmlFile, QString(), TAppInfo::GetReportTemplateFileName());
    // The list's type is spelled out because &csv and &html are pointers to different classes,
    // from which a common type would not be deduced.
    for (IExportFileWriter* writer : std::initializer_list<IExportFileWriter*> {&csv, &html})
        ASSERT_TRUE(Export(*writer));
    for (const QString& path : {csvFile, htmlFile}) {
        // Only the bits for group and others are looked at, and none of them may be set; the
        // owner's own rights are left out of the comparison.
        EXPECT_EQ(QFile::permissions(path)
                & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions())
            << path.toStdString();
        EXPECT_NE(readFileBytes(path), "old");
    }
}

TEST_F(ExportFilesTest, CancelOrErrorLeavesTheTargetAsItWas)
{
    SaveAwkwardContacts();
    OpenContactPage();
    const QString fresh = out_.file(QStringLiteral("fresh.csv"));
    const QString existing = out_.file(QStringLiteral("existing.csv"));
    writeFileBytes(existing, "old");
    const struct {
        const char* Name;
        QString FileName;
        int CancelAt;
    } cases[] {{"cancel at start, new file", fresh, 0}, {"cancel after a row, new file", fresh, 1},
        {"cancel after the rows", fresh, 2}, {"cancel after a row, old file", existing, 1}};
    for (const auto& row : cases) {
        TCSVFileWriter writer(row.FileName);
        // The callback asks to stop as soon as the position reaches CancelAt: 0 stops at the first
        // report, while 1 and 2 let the export get further before it is dropped.
        const bool done
            = Export(writer, [&row](int position, bool& cancel, int) { cancel = position >= row.CancelAt; });
        EXPECT_FALSE(done) << row.Name;
        // Checked in each round, also in the last one, which writes to the other file: no round
        // may leave the new file behind, not even a partly written one.
        EXPECT_FALSE(QFileInfo::exists(fresh)) << row.Name;
        EXPECT_EQ(readFileBytes(existing), "old") << row.Name;
    }

    // A template that is missing fails the save; the old file stays.
    THtmlFileWriter writer(existing, QString(), out_.file(QStringLiteral("missing.htm")));
    EXPECT_THROW(Export(writer), Exception);
    EXPECT_EQ(readFileBytes(existing), "old");
    // A field whose column the rows lack ends the run before anything is written.
    TExportableFieldInfoDynArray fields = ContactFields();
    // Put last, behind fields that do exist, so the list is valid up to the one name the data set
    // does not have.
    fields.append({QStringLiteral("C_NoSuchColumn"), QStringLiteral("None"), QString(), 10});
    TCSVFileWriter csv(existing);
    TExportFieldFormatter formatter(QStringLiteral("T_Contact"));
    EXPECT_ANY_THROW(TExporter::Run(
        TContact::ClassType(), page_->GetDataSet()->DataSet(), {}, formatter, csv, fields, nullptr));
    EXPECT_EQ(readFileBytes(existing), "old");
}

// A blank is enough to put a value in quotes, and quotes inside are doubled. A single empty value
// is written as "" because its line would otherwise be empty and look like no record; two empty
// values need no quotes, as the comma already shows them.
TEST(ExportWriterTest, CommaTextQuotesWhatASpreadsheetWouldSplit)
{
    const struct {
        QStringList Items;
        const char* Line;
    } cases[] {
        {{QStringLiteral("a"), QStringLiteral("b")}, "a,b"},
        {{QStringLiteral("a b"), QStringLiteral("c,d")}, "\"a b\",\"c,d\""},
        {{QStringLiteral("say \"hi\"")}, "\"say \"\"hi\"\"\""},
        {{QStringLiteral("x\r\ny")}, "\"x\r\ny\""},
        {{QString()}, "\"\""},
        {{QString(), QString()}, ","},
        {{QStringLiteral("Zoë")}, "Zoë"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(TCSVFileWriter::CommaText(row.Items), QString::fromUtf8(row.Line)) << row.Line;
}

TEST(ExportWriterTest, TemplateMarksAreFilledInOnePass)
{
    // Marks are found in any letter case. The title is escaped, so & becomes &amp;, while the
    // header and rows go in as they are. Text that was filled in is not searched again:
    // %gridheader% in the title and %title% in the row both stay. Filling one mark after the other
    // would replace them too.
    const QString filled = THtmlFileWriter::FillTemplate(
        QStringLiteral("<title>%TITLE%</title>%gridheader%|%GridContent%|%title%"),
        QStringLiteral("a & %gridheader%"), QStringLiteral("<tr>H</tr>"),
        QStringLiteral("<tr><td>%title%</td></tr>"));
    EXPECT_EQ(filled,
        QStringLiteral(
            "<title>a &amp; %gridheader%</title><tr>H</tr>|<tr><td>%title%</td></tr>|a &amp; %gridheader%"));
    // An empty cell becomes a hard blank. CR LF counts as one break, so the last text gets three
    // <br>, not four.
    const struct {
        const char* Text;
        const char* Escaped;
    } cases[] {{"", "&nbsp;"}, {"a<b>&c", "a&lt;b&gt;&amp;c"}, {"1\n2\r3\r\n4", "1<br>2<br>3<br>4"}};
    for (const auto& row : cases)
        EXPECT_EQ(THtmlFileWriter::EscapeText(QString::fromUtf8(row.Text)), QString::fromUtf8(row.Escaped));
}

TEST(ExportWriterTest, HeaderWidthsAreSharesOfTheVisibleColumns)
{
    const TExportableFieldInfoDynArray fields {
        {QStringLiteral("C_A"), QStringLiteral("A"), QStringLiteral("colA"), 30},
        {QStringLiteral("C_B"), QStringLiteral("B"), QStringLiteral("colB"), 90},
        {QStringLiteral("C_C"), QStringLiteral("C"), QStringLiteral("colC"), 10}};
    TGridViewSetting setting {QString(), QString()};
    // colB is visible and colC hidden; colA is left out on purpose and still counts as shown. The
    // widths in use are then 30 + 90 = 120, which gives 30/120 = 25% and 90/120 = 75%. The 10 of
    // colC is not in the sum.
    setting.AddColumn(QStringLiteral("colB"), 90, true, false);
    setting.AddColumn(QStringLiteral("colC"), 10, false, false);
    TempDir dir;
    const QString templateFile = dir.file(QStringLiteral("t.htm"));
    writeFileBytes(templateFile, "%gridheader%|%gridcontent%");
    THtmlFileWriter writer(dir.file(QStringLiteral("out.htm")), QString(), templateFile);
    writer.SetGridSetting(&setting);
    writer.SetFields(fields);
    // A row has one value per field, hidden ones included; the writer leaves out "hidden" because
    // its column is not shown.
    writer.WriteRow({QStringLiteral("1"), QString(), QStringLiteral("hidden")});
    writer.Save();
    EXPECT_EQ(QString::fromUtf8(readFileBytes(dir.file(QStringLiteral("out.htm")))),
        QStringLiteral("<tr><th width=\"25%\">A</th><th "
                       "width=\"75%\">B</th></tr>|<tr><td>1</td><td>&nbsp;</td></tr>\r\n"));

    // A width of 0 gives no sum to take shares of, so the heading is written without a width. No
    // grid setting is given either, and the field is shown all the same.
    const TExportableFieldInfoDynArray unsized {{QStringLiteral("C_A"), QStringLiteral("A"), QString(), 0}};
    THtmlFileWriter noWidths(dir.file(QStringLiteral("out2.htm")), QString(), templateFile);
    noWidths.SetFields(unsized);
    noWidths.Save();
    EXPECT_EQ(readFileBytes(dir.file(QStringLiteral("out2.htm"))), "<tr><th>A</th></tr>|\r\n");
}

TEST(ExportFormatterTest, CsvDatesWriteMonthsAsNumbersAndYearsInFourDigits)
{
    // Month names depend on the language and two-digit years leave the century open, so MMM and
    // MMMM become MM and yy becomes yyyy. A single M and a year already in four digits stay. Text
    // in quotes is not part of the pattern: in dd 'MMM yy' MMM only the last MMM changes.
    const struct {
        const char* Format;
        const char* Written;
    } cases[] {{"d MMMM yyyy", "d MM yyyy"}, {"dd-MMM-yy", "dd-MM-yyyy"}, {"M/d/yy", "M/d/yyyy"},
        {"yyyy-MM-dd", "yyyy-MM-dd"}, {"yy. M. d.", "yyyy. M. d."},
        {"d 'de' MMMM 'de' yyyy", "d 'de' MM 'de' yyyy"}, {"dd 'MMM yy' MMM", "dd 'MMM yy' MM"}};
    for (const auto& row : cases)
        EXPECT_EQ(
            TCsvDateFormats::ExportFormat(QString::fromLatin1(row.Format)), QString::fromLatin1(row.Written))
            << row.Format;
}

} // namespace
} // namespace morvallin::test
