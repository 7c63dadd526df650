#include "KoDBFileSchema.h"

#include "SQLiteTestFile.h"
#include "TestSupport.h"
#include "qrSqliteDB.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::SQLiteRows;
using morvallin::test::TempDir;
using morvallin::test::testDataPath;

// One column line of the description, with its four words in the order of these fields.
struct TExpectedColumn {
    QString Name;
    QString Type;
    bool NotNull = false;
    QString Key; // "primary", "unique", "references:TABLE:INDEX" or "-"
};

// ColumnCount comes from the table line and not from counting Columns, so a column line lost from
// the description shows up as a mismatch.
struct TExpectedTable {
    QString Name;
    int ColumnCount = 0;
    QList<TExpectedColumn> Columns;
    QList<QStringList> PrimaryKeys; // table constraints
    QList<QStringList> Uniques;
    QList<std::pair<QString, QStringList>> SearchIndexes; // name, columns
};

// Reads the description line by line. The first word picks the kind of line, and a line with an
// unknown first word is taken as a column. Everything after a table line belongs to that table, so
// a table line must come first: tables.last() needs a non-empty list.
QList<TExpectedTable> expectedTables()
{
    QFile file(testDataPath(QStringLiteral("datafile/schema-2.0.7.txt")));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a list.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<TExpectedTable> tables;
    for (const QString& line :
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("table"))
            tables.append({words[1], words[2].toInt(), {}, {}, {}, {}});
        else if (words[0] == QLatin1String("primary"))
            tables.last().PrimaryKeys.append(words[1].split(QLatin1Char(',')));
        else if (words[0] == QLatin1String("unique"))
            tables.last().Uniques.append(words[1].split(QLatin1Char(',')));
        else if (words[0] == QLatin1String("index"))
            tables.last().SearchIndexes.append({words[1], words[2].split(QLatin1Char(','))});
        else
            tables.last().Columns.append(
                {words[0], words[1], words[2] == QLatin1String("notnull"), words[3]});
    }
    return tables;
}

// A data file holding only the tables of the version.
class SchemaFile
{
public:
    explicit SchemaFile(const TKoSchemaVersion& version)
    {
        // The callback holds version by reference, so it relies on being run while the
        // constructor's argument is still alive.
        TqrSqliteConnection::CreateDatabase(path_, QString(), [&version](TqrSqliteConnection& connection) {
            TKoDBFileSchema::CreateTables(connection, version);
        });
    }
    const QString& Path() const { return path_; }

    QList<QStringList> Rows(const QString& sql) const { return SQLiteRows(path_, sql); }

    // Column lists of the table's indexes of one origin ("pk", "u" or "c"), with the index names. An
    // expression stands as its statement wrote it, in parentheses and without blanks.
    QList<std::pair<QString, QStringList>> Indexes(const QString& table, const QString& origin) const
    {
        QList<std::pair<QString, QStringList>> indexes;
        // A row of index_list holds sequence, name, unique flag, origin and partial flag, so
        // index[3] is the origin: "pk" and "u" come from table constraints, "c" from a CREATE
        // INDEX statement.
        for (const QStringList& index : Rows(QStringLiteral("PRAGMA index_list(%1)").arg(table))) {
            if (index[3] != origin)
                continue;
            QStringList columns;
            // A row of index_info holds the position in the index, the column number in the table
            // and the column name. For an expression the number is -2 and there is no name, so the
            // text is fetched from the statement by position; value() gives an empty string if
            // that position is missing.
            for (const QStringList& column : Rows(QStringLiteral("PRAGMA index_info(%1)").arg(index[1])))
                columns.append(column[1] == QLatin1String("-2")
                        ? WrittenColumns(index[1]).value(column[0].toInt())
                        : column[2]);
            indexes.append({index[1], columns});
        }
        return indexes;
    }

private:
    // The column list of an index's CREATE statement, its top-level items without blanks.
    QStringList WrittenColumns(const QString& index) const
    {
        const QList<QStringList> rows
            = Rows(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(index));
        if (rows.isEmpty())
            return {};
        // Keeps what lies between the first "(" and the last ")". From "CREATE INDEX I ON T (A, (B
        // + 1))" mid() leaves "A, (B + 1))", and chop() removes the last character to give "A, (B
        // + 1)". A parenthesis after the column list would be taken in as well.
        QString list = rows[0][0];
        list = list.mid(list.indexOf(QLatin1Char('(')) + 1);
        list.chop(list.size() - list.lastIndexOf(QLatin1Char(')')));
        QStringList items {QString()};
        int depth = 0;
        for (const QChar c : list) {
            // Only commas at depth 0 separate items, so one inside a function call stays in its
            // expression. "A, (B + 1)" becomes "A" and "(B+1)".
            depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
            if (c == QLatin1Char(',') && depth == 0)
                items.append(QString());
            else if (!c.isSpace())
                items.last().append(c);
        }
        return items;
    }

    // Must stay declared before path_, whose initialiser calls dir_.file(); members are
    // initialised in order of declaration.
    TempDir dir_;
    const QString path_ = dir_.file(QStringLiteral("schema.mor"));
};

// The tests only read from the shared file, so their order does not matter and the tables need
// creating just once for the suite.
class CurrentSchemaTest : public testing::TestWithParam<TExpectedTable>
{
protected:
    static void SetUpTestSuite() { file_ = new SchemaFile(TKoDBFileSchema::Current); }
    static void TearDownTestSuite()
    {
        delete file_;
        file_ = nullptr;
    }
    static SchemaFile* file_;
};

SchemaFile* CurrentSchemaTest::file_ = nullptr;

bool containsColumns(const QList<std::pair<QString, QStringList>>& indexes, const QStringList& columns)
{
    return std::any_of(
        indexes.begin(), indexes.end(), [&columns](const auto& index) { return index.second == columns; });
}

TEST_P(CurrentSchemaTest, TableHasTheColumnsKeysIndexesAndForeignKeysOfTheFormat)
{
    const TExpectedTable& expected = GetParam();
    const QList<QStringList> columns
        = file_->Rows(QStringLiteral("PRAGMA table_info(%1)").arg(expected.Name));
    // Both sizes are asserted, not merely expected, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(columns.size(), expected.ColumnCount);
    ASSERT_EQ(expected.Columns.size(), expected.ColumnCount);

    QStringList primaryKey;
    // A copy, since unique constraints declared on single columns are added to those of the table
    // before comparing.
    QList<QStringList> uniques = expected.Uniques;
    QSet<QString> references;
    for (int i = 0; i < columns.size(); ++i) {
        const TExpectedColumn& column = expected.Columns[i];
        SCOPED_TRACE(column.Name.toStdString());
        EXPECT_EQ(columns[i][1], column.Name);
        // The declared type keeps the Jet type first, so the data sets know the field type.
        EXPECT_TRUE(columns[i][2].startsWith(column.Type)) << columns[i][2].toStdString();
        // In a row of table_info, field 1 is the name, 2 the declared type, 3 the not-null flag
        // and 5 the place in the primary key.
        EXPECT_EQ(columns[i][3] == QLatin1String("1"), column.NotNull);
        if (column.Key == QLatin1String("primary"))
            primaryKey.append(column.Name);
        else if (column.Key == QLatin1String("unique"))
            uniques.append({column.Name});
        else if (column.Key.startsWith(QLatin1String("references:")))
            references.insert(column.Key.section(QLatin1Char(':'), 1, 1) + QLatin1Char('.') + column.Name);
    }
    for (const QStringList& key : expected.PrimaryKeys)
        primaryKey.append(key);

    QStringList actualKey;
    for (const QStringList& column : columns) {
        // Field 5 is 0 outside the key and otherwise counts from 1. Key columns are gathered in
        // table order, so a composite key in the description must list them in that order too.
        if (column[5] != QLatin1String("0"))
            actualKey.append(column[1]);
    }
    EXPECT_EQ(actualKey, primaryKey);

    const auto uniqueIndexes = file_->Indexes(expected.Name, QStringLiteral("u"));
    // The equal count rules out additional indexes, which the search for each expected one would
    // not notice.
    EXPECT_EQ(uniqueIndexes.size(), uniques.size());
    for (const QStringList& unique : uniques)
        EXPECT_TRUE(containsColumns(uniqueIndexes, unique)) << unique.join(QLatin1Char(',')).toStdString();

    QSet<QString> actualReferences;
    for (const QStringList& key :
        file_->Rows(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(expected.Name)))
        actualReferences.insert(key[2] + QLatin1Char('.') + key[3]);
    EXPECT_EQ(actualReferences, references);

    // Every foreign key has an index of its own name over its column; searches have theirs.
    const auto createdIndexes = file_->Indexes(expected.Name, QStringLiteral("c"));
    EXPECT_EQ(createdIndexes.size(), references.size() + expected.SearchIndexes.size());
    for (const auto& index : expected.SearchIndexes)
        EXPECT_TRUE(createdIndexes.contains(index)) << index.first.toStdString();
    for (const TExpectedColumn& column : expected.Columns) {
        if (!column.Key.startsWith(QLatin1String("references:")))
            continue;
        const QString indexName = column.Key.section(QLatin1Char(':'), 2, 2);
        EXPECT_TRUE(std::any_of(createdIndexes.begin(), createdIndexes.end(), [&](const auto& index) {
            return index.first == indexName && index.second == QStringList {column.Name};
        })) << indexName.toStdString();
    }
}

// The description is read while the tests are being registered, before any of them runs. The table
// name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(AllTables, CurrentSchemaTest, testing::ValuesIn(expectedTables()),
    [](const testing::TestParamInfo<TExpectedTable>& info) { return info.param.Name.toStdString(); });

TEST(KoDBFileSchemaTest, TablesAreCreatedInTheOrderOfTheFormat)
{
    QStringList expected;
    for (const TExpectedTable& table : expectedTables())
        expected.append(table.Name);
    EXPECT_EQ(TKoDBFileSchema::TableNames(TKoDBFileSchema::Current), expected);

    const SchemaFile file(TKoDBFileSchema::Current);
    QStringList created;
    // The schema table gains a row for each object created, so rowid order is creation order. The
    // underscore is escaped because LIKE would otherwise let it match any character.
    for (const QStringList& row :
        file.Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                 "AND name LIKE 'T\\_%' ESCAPE '\\' ORDER BY rowid")))
        created.append(row[0]);
    EXPECT_EQ(created, expected);
}

struct TVersionCase {
    const char* Name;
    TKoSchemaVersion Version;
    int TableCount;
    QStringList Present; // "table.column"
    QStringList Absent;
};

class OlderSchemaTest : public testing::TestWithParam<TVersionCase>
{
};

TEST_P(OlderSchemaTest, VersionLacksWhatItsUpgradesAdd)
{
    const TVersionCase& version = GetParam();
    const SchemaFile file(version.Version);
    EXPECT_EQ(TKoDBFileSchema::TableNames(version.Version).size(), version.TableCount);
    // Asks the created file itself. For a table that does not exist table_info returns no rows, so
    // a column counts as absent whether it or its whole table is missing.
    const auto hasColumn = [&file](const QString& qualified) {
        const QString table = qualified.section(QLatin1Char('.'), 0, 0);
        const QString column = qualified.section(QLatin1Char('.'), 1, 1);
        for (const QStringList& row : file.Rows(QStringLiteral("PRAGMA table_info(%1)").arg(table))) {
            if (row[1] == column)
                return true;
        }
        return false;
    };
    for (const QString& column : version.Present) {
        EXPECT_TRUE(hasColumn(column)) << column.toStdString();
        // The schema's own answer is checked beside the file's, so the two cannot drift apart for
        // the listed columns.
        EXPECT_TRUE(TKoDBFileSchema::HasColumn(
            version.Version, column.section(QLatin1Char('.'), 0, 0), column.section(QLatin1Char('.'), 1, 1)));
    }
    for (const QString& column : version.Absent) {
        EXPECT_FALSE(hasColumn(column)) << column.toStdString();
        EXPECT_FALSE(TKoDBFileSchema::HasColumn(
            version.Version, column.section(QLatin1Char('.'), 0, 0), column.section(QLatin1Char('.'), 1, 1)));
    }
}

// Neighbouring cases pin down where a column appears: T_FileOptions.C_P6 is missing in 1.0.0 and
// present in 2.0.2, while T_Note.C_ContentPlainText is missing in 2.0.2 and present in 2.0.3. The
// last case has no absent columns, so its second loop does nothing.
INSTANTIATE_TEST_SUITE_P(Versions, OlderSchemaTest,
    testing::Values(TVersionCase {"FirstFormat", {1, 0, 0}, 28,
                        {"T_ContactPhoto.C_PhotoType", "T_DeletedEventItem.C_ScheduledTime",
                            "T_EventAttachment.C_Comment", "T_TaskAttachment.C_TaskID", "T_Contact.C_Email4",
                            "T_Task.C_RecurrenceLeftTimes"},
                        {"T_FileOptions.C_OtherOptions", "T_FileOptions.C_P6", "T_Folder.C_IsDefault",
                            "T_Contact.C_Custom6", "T_Contact.C_Photos", "T_Event.C_DeletedEventItems",
                            "T_EventItem.C_UseOwnAttachments", "T_Task.C_ParentID", "T_Task.C_Attachments",
                            "T_Note.C_ContentBrief", "T_Diary.C_Priority", "T_FavoriteURL.C_AttachmentFlag"}},
        TVersionCase {"Revision0", {2, 0, 0}, 24, {"T_Folder.C_IsDefault", "T_Contact.C_Photos"},
            {"T_FileOptions.C_OtherOptions", "T_FileOptions.C_P1", "T_Diary.C_ContentPlainText",
                "T_ContactPhoto.C_ID"}},
        TVersionCase {"Revision2", {2, 0, 2}, 24, {"T_FileOptions.C_P6"},
            {"T_Diary.C_ContentPlainText", "T_Note.C_ContentPlainText"}},
        TVersionCase {"Revision3", {2, 0, 3}, 24, {"T_FileOptions.C_P6", "T_Note.C_ContentPlainText"}, {}}),
    [](const testing::TestParamInfo<TVersionCase>& info) { return std::string(info.param.Name); });

// Probes the edges of the known range: 2.0.7 is accepted, but the next revision, the next minor
// version and 1.0.1 are not. Asking for the statements of an unknown version throws instead of
// returning an empty list.
TEST(KoDBFileSchemaTest, OnlyVersionsOfTheTwoFormatsAreKnown)
{
    EXPECT_TRUE(TKoDBFileSchema::IsKnown({2, 0, 1}));
    EXPECT_TRUE(TKoDBFileSchema::IsKnown({2, 0, 7}));
    EXPECT_FALSE(TKoDBFileSchema::IsKnown({2, 0, 8}));
    EXPECT_FALSE(TKoDBFileSchema::IsKnown({2, 1, 0}));
    EXPECT_FALSE(TKoDBFileSchema::IsKnown({1, 0, 1}));
    EXPECT_THROW(TKoDBFileSchema::CreateStatements({3, 0, 0}), EAssertionFailed);
}

} // namespace
