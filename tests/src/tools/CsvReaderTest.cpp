/*
 * Holds the CSV reader to Python's csv module and, where that comparison does not reach, to fixed
 * expectations. The texts of CsvCases() go to a Python script in one batch; its rows are brought
 * into the reader's shape and compared with the reader's header, values, record count and line
 * numbers. The helpers walk the reader with First(), Next() and Eof(), so they move its cursor and
 * start over each time. The later tests cover open quotes, files without data, decoding, reading
 * from disk, memory use and the limit on the header's width.
 */
#include "Exception.h"
#include "PythonReference.h"
#include "TestSupport.h"
#include "import/CSVFileReader.h"
#include "qrCommaTextParser.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <malloc.h>

namespace morvallin::test
{
namespace
{

// One text that both parsers read; the name shows in the trace when a check on it fails.
struct CsvCase {
    const char* name;
    QString text;
    // Where the reader deliberately reads otherwise than Python's csv module; empty when it agrees.
    QStringList expectedHeader = {};
};

// Python's rows brought into the reader's shape, for the differences it makes on purpose:
// - every record is exactly as wide as the header: values beyond are dropped, missing ones empty
//   (so an empty line, which Python reads as no values, is a record of empties);
// - every line break inside a quoted value becomes CR LF, as the file's lines are joined again;
// - a header line that ends with a comma has no empty last name (expectedHeader).
QStringList ReaderShapeOfPython(const QJsonArray& rows, int width)
{
    // The result is one flat list, width values per record. For width 2, Python's row 1,2,3 gives
    // "1", "2" and its row 1 gives "1", "".
    QStringList values;
    // Row 0 is the header, which is compared on its own, so the values start at row 1.
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QJsonArray row = rows.at(r).toArray();
        for (int c = 0; c < width; ++c) {
            QString value = c < row.size() ? row.at(c).toString() : QString();
            // CR LF must become LF before a lone CR does, or one break would turn into two. Only
            // then does LF become CR LF: replacing at once would make CR CR LF of a CR LF. The
            // quoted value 1\r\n2\r3\n4 thus ends with CR LF at its three breaks.
            value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            values.append(value.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
        }
    }
    return values;
}

// Gives the same flat list as ReaderShapeOfPython, so that the two can be compared directly; where
// one record ends and the next begins is left to the check of the record count.
QStringList ReaderValues(const TCSVFileReader& reader)
{
    QStringList values;
    // First() and Next() move the cursor and so need a reader that is not const. The cast is valid
    // because the caller's reader is not itself declared const.
    TCSVFileReader& cursor = const_cast<TCSVFileReader&>(reader);
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        for (int c = 0; c < reader.GetFieldCount(); ++c)
            values.append(reader.GetFieldValue(c).toString());
    }
    return values;
}

// The line each record begins on, the header's first.
QList<int> ReaderLines(TCSVFileReader& reader)
{
    QList<int> lines {1};
    for (reader.First(); !reader.Eof(); reader.Next())
        lines.append(reader.GetRecordLine());
    return lines;
}

const std::vector<CsvCase>& CsvCases()
{
    // The order counts: a case's index picks its line in Python's output. The list is built once
    // and handed out by reference, so the loops over it see the same objects.
    static const std::vector<CsvCase> cases {
        {"plain", QStringLiteral("a,b\r\n1,2\r\n3,4\r\n")},
        {"three values under two names", QStringLiteral("a,b\r\n1,2,3\r\n4,5\r\n")},
        {"one value under two names", QStringLiteral("a,b\r\n1\r\n4,5\r\n")},
        {"empty line among the data", QStringLiteral("a,b\r\n1,2\r\n\r\n3,4\r\n")},
        {"doubled quote", QStringLiteral("a,b\r\n\"say \"\"hi\"\"\",2\r\n")},
        {"quoted comma", QStringLiteral("a,b\r\n\"x,y\",2\r\n")},
        {"quoted line break", QStringLiteral("a,b\r\n\"line1\r\nline2\",2\r\n")},
        {"quoted LF line break", QStringLiteral("a,b\n\"line1\nline2\",2\n")},
        {"quoted line breaks of each kind before later records",
            QStringLiteral("a,b\r\n\"1\r\n2\r3\n4\",x\r\n5,6\n\"7\n\n8\",\"9\r\n10\"\r\n11,12\r\n")},
        {"quoted line break beyond the header's width", QStringLiteral("a\r\n1,\"x\r\ny\"\r\n2\r\n")},
        {"header ends with a comma", QStringLiteral("a,b,\r\n1,2\r\n"),
            {QStringLiteral("a"), QStringLiteral("b")}},
        {"line ends with a comma before a quoted line", QStringLiteral("a,b\r\n1,\r\n\"q\",2\r\n")},
        {"last line wider than the header at the end", QStringLiteral("a,b\r\n1,2\r\n3,4,5")},
        {"LF line ends", QStringLiteral("a,b\n1,2\n3,4\n")},
        {"CR line ends", QStringLiteral("a,b\r1,2\r3,4\r")},
        {"mixed line breaks and empty lines", QStringLiteral("a,b\n\r1,2\r\r\n3,4\r\n\r\n")},
        {"no line end at the end", QStringLiteral("a,b\r\n1,2")},
        {"empty last value without line end", QStringLiteral("a,b\r\n1,")},
        {"blank after a closing quote", QStringLiteral("a,b\r\n\"abc\" ,x\r\n1,2\r\n3,4\r\n")},
        {"text after a closing quote", QStringLiteral("a,b\r\n\"ab\"cd,x\r\n1,2\r\n")},
        {"unterminated quote", QStringLiteral("a,b\r\n\"open,1\r\n2,3\r\n")},
        {"quote inside an unquoted value", QStringLiteral("a,b\r\nab\"c,2\r\n")},
        {"quoted header", QStringLiteral("\"First, Name\",\"Last\"\r\nA,B\r\n")},
        {"empty values", QStringLiteral("a,b,c\r\n,,\r\n,x,\r\n")},
        {"non-ASCII", QStringLiteral("Name,Stadt\r\nJürgen,Köln\r\n\"Zoë\",東京\r\n")},
    };
    return cases;
}

TEST(CsvReaderTest, ReadsAsPythonCsvModuleApartFromTheListedDifferences)
{
    // One array carries the texts of the cases, so the script has to run only once.
    QJsonArray texts;
    for (const CsvCase& item : CsvCases())
        texts.append(item.text);
    const QStringList lines = RunPythonReference(
        QStringLiteral("import/csv_reference.py"), QJsonDocument(texts).toJson(QJsonDocument::Compact));
    // The script must answer with one line of JSON per text. A wrong count ends the test here,
    // before the loop indexes the lines and pairs cases with the wrong answers.
    ASSERT_EQ(lines.size(), qsizetype(CsvCases().size()));
    for (size_t i = 0; i < CsvCases().size(); ++i) {
        const CsvCase& item = CsvCases().at(i);
        SCOPED_TRACE(item.name);
        const QJsonObject python = QJsonDocument::fromJson(lines.at(qsizetype(i)).toUtf8()).object();
        const QJsonArray rows = python.value(QStringLiteral("rows")).toArray();
        QStringList pythonHeader;
        for (const QJsonValue& name : rows.at(0).toArray())
            pythonHeader.append(name.toString());
        // An empty list means that Python's own header is expected. For "a,b," Python reads three
        // names, the last one empty, while the reader is to have only a and b.
        const QStringList expectedHeader = item.expectedHeader.isEmpty() ? pythonHeader : item.expectedHeader;

        const auto reader = TCSVFileReader::FromText(item.text);
        QStringList header;
        for (int c = 0; c < reader->GetFieldCount(); ++c)
            header.append(reader->GetFieldName(c));
        EXPECT_EQ(header, expectedHeader);
        // The width comes from the expected header, not from Python's. Under "a,b," the row 1,2
        // has to stay two values; Python's width of 3 would add an empty third one.
        const QStringList expected = ReaderShapeOfPython(rows, int(expectedHeader.size()));
        EXPECT_EQ(ReaderValues(*reader), expected);
        // Each record adds exactly the header's width to the flat list, so the division gives the
        // number of records: the plain case has 4 values under 2 names, hence 2. It needs a header
        // with at least one name, which the cases have.
        EXPECT_EQ(reader->GetRecordCount(), expected.size() / expectedHeader.size());
        QList<int> expectedLines;
        for (const QJsonValue& line : python.value(QStringLiteral("lines")).toArray())
            expectedLines.append(line.toInt());
        EXPECT_EQ(ReaderLines(*reader), expectedLines);
    }
}

// A stray blank after a closing quote once swallowed every later record into one value.
TEST(CsvReaderTest, BlankAfterClosingQuoteKeepsLaterRecords)
{
    const auto reader = TCSVFileReader::FromText(QStringLiteral("a,b\r\n\"abc\" ,x\r\n1,2\r\n3,4\r\n"));
    // The three are the record with the blank, 1,2 and 3,4. Had the quote stayed open past the
    // blank, the later lines would have become part of its value and the count would be lower.
    EXPECT_EQ(reader->GetRecordCount(), 3);
    EXPECT_FALSE(reader->HasUnterminatedQuote());
}

TEST(CsvReaderTest, TellsOfAnUnterminatedQuote)
{
    bool unterminated = false;
    // Parsed to a width of 2. The value that is never closed takes the comma, the line breaks and
    // the rest of the text, so nothing is left for the second value, which is filled with an empty
    // one.
    const QStringList values
        = TCommaTextParser::Parse(QStringLiteral("\"open,1\r\n2,3\r\n"), 2, &unterminated).ToList();
    EXPECT_TRUE(unterminated);
    EXPECT_EQ(values, QStringList({QStringLiteral("open,1\r\n2,3\r\n"), QString()}));
    // The reader has to pass on what the parser found, also when the open value stands in the last
    // record and the text ends with a line break.
    EXPECT_TRUE(TCSVFileReader::FromText(QStringLiteral("a\r\n\"x\r\n"))->HasUnterminatedQuote());
}

TEST(CsvReaderTest, HeaderWithoutDataHasNoRecords)
{
    const auto reader = TCSVFileReader::FromText(QStringLiteral("a,b\r\n"));
    EXPECT_EQ(reader->GetFieldCount(), 2);
    EXPECT_EQ(reader->GetRecordCount(), 0);
    // With no records, First() leaves the cursor at the end at once, and asking for a value there
    // gives empty text instead of failing. A null text has no header either, hence no fields.
    reader->First();
    EXPECT_TRUE(reader->Eof());
    EXPECT_EQ(reader->GetFieldValue(0).toString(), QString());
    EXPECT_EQ(TCSVFileReader::FromText(QString())->GetFieldCount(), 0);
}

TEST(CsvReaderTest, DecodesByMarkAndFallsBackToLatin1)
{
    const QString text = QStringLiteral("Name\r\nJürgen\r\n");
    struct Encoding {
        const char* name;
        QByteArray bytes;
    };
    // The marks are given with their length and the characters are split by hand, so the bytes do
    // not depend on the machine's byte order. The ü is U+00FC: FC 00 with the low byte first, 00
    // FC with the high byte first.
    QByteArray utf16le("\xFF\xFE", 2);
    for (const QChar c : text)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar c : text)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    // Two entries have no mark, UTF-8 and Latin-1. In Latin-1 the ü is the single byte FC, which
    // cannot occur in valid UTF-8; that is what lets the decoder tell them apart and fall back.
    const std::vector<Encoding> encodings {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16 LE", utf16le},
        {"UTF-16 BE", utf16be},
        {"Latin-1", text.toLatin1()},
    };
    for (const Encoding& encoding : encodings) {
        SCOPED_TRACE(encoding.name);
        const QString decoded = TCommaTextTable::DecodeText(encoding.bytes);
        EXPECT_EQ(decoded, text);
        EXPECT_FALSE(decoded.contains(QChar::ReplacementCharacter));
    }
}

TEST(CsvReaderTest, FileReaderReadsTheFileAndRefusesAMissingOne)
{
    TempDir dir;
    const QString fileName = dir.file(QStringLiteral("contacts.csv"));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split after the mark because a hex escape takes as many hex digits as follow:
    // the F of "First" would otherwise be read as part of \xBF.
    file.write("\xEF\xBB\xBF"
               "First Name,E-mail\r\nAnna,anna@example.org\r\n");
    // Closing writes out what QFile still buffers; the reader below opens the file by name and has
    // to find it complete.
    file.close();
    // No call of First() is needed before reading a value: a new reader already stands on its
    // first record.
    const TCSVFileReader reader(fileName);
    EXPECT_EQ(reader.GetFieldName(0), QStringLiteral("First Name"));
    EXPECT_EQ(reader.GetRecordCount(), 1);
    EXPECT_EQ(reader.GetFieldValue(1).toString(), QStringLiteral("anna@example.org"));
    EXPECT_THROW({ const TCSVFileReader missing(dir.file(QStringLiteral("missing.csv"))); }, Exception);
}

// Records narrower than a wide header once took the header's width each: 8 bytes per missing value.
TEST(CsvReaderTest, ManyNarrowLinesUnderAWideHeaderTakeMemoryByTheirOwnSize)
{
    // Builds the widest header the table takes, then 100000 lines that fill only the first of its
    // fields.
    QString text = QStringLiteral("c0");
    for (int i = 1; i < TCommaTextTable::MaxWidth; ++i)
        text += QStringLiteral(",c%1").arg(i);
    text += QStringLiteral("\r\n") + QStringLiteral("x\r\n").repeated(100000);
    const auto allocated = [] {
        // uordblks counts the bytes in use in the heap and hblkhd those in blocks mapped on their
        // own, which is where glibc puts large allocations. Either one alone could miss the
        // reader's big buffers.
        const struct mallinfo2 info = ::mallinfo2();
        return qint64(info.uordblks + info.hblkhd);
    };
    // Taken after the text is built, so the text's own memory is not counted as the reader's.
    const qint64 before = allocated();
    const auto reader = TCSVFileReader::FromText(text);
    // For a limit of 1000 names the text has about 305,000 characters, which allows some 4.9
    // million bytes. At 8 bytes for each of 999 missing values, 100000 records would need about
    // 800 million.
    EXPECT_LT(allocated() - before, 16 * text.size());
    EXPECT_EQ(reader->GetRecordCount(), 100000);
    reader->First();
    reader->Next();
    EXPECT_EQ(reader->GetFieldValue(0).toString(), QStringLiteral("x"));
    // A value that the line does not have is still a valid field under the header and reads as
    // empty.
    EXPECT_EQ(reader->GetFieldValue(999).toString(), QString());
}

TEST(CsvReaderTest, AHeaderWiderThanAnyRecordTypeIsRefusedByName)
{
    TempDir dir;
    // 1000 and 1001 stand on either side of the limit; a million names shows that the refusal also
    // holds far beyond it.
    const struct {
        int Names;
        bool Refused;
    } cases[] {{1000, false}, {1001, true}, {1000000, true}};
    for (const auto& row : cases) {
        QByteArray header = "c0";
        for (int i = 1; i < row.Names; ++i)
            header += ",c" + QByteArray::number(i);
        const QString fileName = dir.file(QStringLiteral("wide.csv"));
        writeFileBytes(fileName, header + "\r\n1,2\r\n");
        // Only the exception for a header too wide is caught. Another one leaves the test body and
        // fails the test, so a refusal for some other reason does not pass.
        try {
            const TCSVFileReader reader(fileName);
            EXPECT_FALSE(row.Refused) << row.Names;
            EXPECT_EQ(reader.GetFieldCount(), row.Names);
            EXPECT_EQ(reader.GetRecordCount(), 1);
        } catch (const EImportFileTooWide& e) {
            EXPECT_TRUE(row.Refused) << row.Names;
            // The message has to give the header's real count, as in "names 1001 fields", not the
            // limit.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("names %1 fields").arg(row.Names))) << e.what();
        }
    }
}

} // namespace
} // namespace morvallin::test
