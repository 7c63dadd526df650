/*
 * Checks the SQL functions, the LIKE operator and the JETTEXT collation that a TSqliteDatabase
 * offers to statements run on it. Each test gets a new database file in a temporary directory and
 * sends SQLite text directly, without the Jet rewriter. Results are read back as strings, either
 * through the fixture's Column helper or from a statement with bound parameters.
 */
#include "DatabaseError.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "TestSupport.h"
#include "TextCompare.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

class JetFunctions : public testing::Test
{
protected:
    // Returns the first column of every row as text, with NULL spelled out so that it differs from
    // an empty string. Failures while preparing or stepping pass through as exceptions, which the
    // EXPECT_THROW checks rely on.
    QStringList Column(const QString& sql)
    {
        TSqliteStatement query(db_.Handle(), sql);
        QStringList values;
        while (query.Step())
            values.append(
                query.ColumnType(0) == TSqliteType::Null ? QStringLiteral("NULL") : query.ColumnText(0));
        return values;
    }

    // Declared before db_ on purpose of order: it is constructed first, since db_ needs its path,
    // and destroyed last, after the database has been closed.
    morvallin::test::TempDir dir_;
    TSqliteDatabase db_ {dir_.file(QStringLiteral("f.db")), TSqliteDatabase::TOpenMode::Create};
};

// The index of a word becomes its C_Pos, so the list order decides between words that compare as
// equal, such as "apple" and "Apple".
const QStringList kWords = {QStringLiteral("apple"), QStringLiteral("Apple"), QStringLiteral("_x"),
    QStringLiteral("Zebra"), QStringLiteral("émile"), QStringLiteral("Emil"), QStringLiteral("Emma"),
    QStringLiteral("ÉMILE"), QStringLiteral("straße"), QStringLiteral("STRASSE"), QStringLiteral("a10"),
    QStringLiteral("A2"), QString(), QStringLiteral("Ωmega"), QStringLiteral("ωMEGA"), QStringLiteral("[z]"),
    QStringLiteral("z"), QStringLiteral("Z "), QStringLiteral("~"), QStringLiteral("0123")};

} // namespace

// The database must order and compare text exactly as the client sort and filter do.
TEST_F(JetFunctions, CollationAgreesWithTheDataSetsTextRule)
{
    db_.Exec(QStringLiteral("CREATE TABLE T (C_Pos INT, C_Text VARCHAR(50) COLLATE JETTEXT)"));
    for (int i = 0; i < kWords.size(); ++i) {
        TSqliteStatement insert(db_.Handle(), QStringLiteral("INSERT INTO T VALUES (?, ?)"));
        insert.BindInt64(1, i);
        insert.BindText(2, kWords[i]);
        insert.Execute();
    }
    QStringList expected = kWords;
    // A stable sort keeps equal words in list order, which is what the second sort key C_Pos does
    // in the query below. With a plain sort the two could differ on ties.
    std::stable_sort(expected.begin(), expected.end(),
        [](const QString& a, const QString& b) { return TTextCompare::Compare(a, b) < 0; });
    EXPECT_EQ(Column(QStringLiteral("SELECT C_Text FROM T ORDER BY C_Text, C_Pos")), expected);

    for (const QString& word : kWords) {
        TSqliteStatement equal(
            db_.Handle(), QStringLiteral("SELECT C_Text FROM T WHERE C_Text = ? ORDER BY C_Pos"));
        equal.BindText(1, word);
        QStringList found;
        while (equal.Step())
            found.append(equal.ColumnText(0));
        QStringList expectedEqual;
        for (const QString& other : kWords) {
            if (TTextCompare::Equal(word, other))
                expectedEqual.append(other);
        }
        EXPECT_EQ(found, expectedEqual) << word.toStdString();
    }
}

// For negative day numbers the fraction still counts forward from midnight, so -1.25 is 06:00 on
// day -1. The date part is therefore -1, by cutting toward zero, and not -2 as rounding down would
// give.
TEST_F(JetFunctions, DateValueKeepsTheDatePart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"DateValue(45356.75)", "45356.0"},
        {"DateValue(45356)", "45356.0"},
        {"DateValue(-1.25)", "-1.0"},
        {"DateValue('2024-03-05 14:00:00')", "45356.0"},
        {"DateValue(NULL)", "NULL"},
    };
    for (const auto& [expression, value] : cases)
        EXPECT_EQ(Column(QStringLiteral("SELECT %1").arg(QLatin1String(expression))),
            QStringList {QLatin1String(value)})
            << expression;
    EXPECT_THROW(Column(QStringLiteral("SELECT DateValue('soon')")), EqrDBException);
}

// In a pattern, brackets hold a set, so [%] stands for a percent sign itself. "%50[%]%" matches
// "Gamma 50% off" but not "Gamma 500 off", where a 0 follows the 50.
TEST_F(JetFunctions, LikeFollowsJet)
{
    const struct {
        const char* Text;
        const char* Pattern;
        const char* Result;
    } cases[] = {
        {"Gamma 50% off", "%50[%]%", "1"},
        {"Gamma 500 off", "%50[%]%", "0"},
        {"delta_x", "DELTA[_]%", "1"},
        {"deltaXx", "delta[_]%", "0"},
        {"a*b", "a[*]b", "1"},
        {"Émile", "é%", "1"},
        {"b", "[a-c]", "1"},
        {"d", "[!a-c]", "1"},
        {"beta", "bet_", "1"},
        {"bet", "bet_", "0"},
        // ASCII text is matched on its bytes: folding still meets a pattern's other characters.
        {"kilo", "\u212Ailo", "1"},
        {"ZULU", "[x-z]ulu", "1"},
        {"Mixed Émile text", "%ÉMILE%", "1"},
    };
    for (const auto& test : cases) {
        TSqliteStatement like(db_.Handle(), QStringLiteral("SELECT ? LIKE ?"));
        like.BindText(1, QString::fromUtf8(test.Text));
        like.BindText(2, QString::fromUtf8(test.Pattern));
        // Without a row there is nothing to read, so the test stops here instead of going on.
        ASSERT_TRUE(like.Step());
        EXPECT_EQ(like.ColumnText(0), QLatin1String(test.Result)) << test.Text << " LIKE " << test.Pattern;
    }
    EXPECT_EQ(Column(QStringLiteral("SELECT NULL LIKE '%'")), QStringList {QStringLiteral("NULL")});
    EXPECT_THROW(Column(QStringLiteral("SELECT 'x' LIKE '[x'")), EqrDBException);
}
