/*
 * Sends texts that are awkward for an encoding layer through bound SQLite parameters and back:
 * byte-order marks, lone surrogates, NUL characters and empty text. Each test works on a new table
 * in a temporary database, inserting with one statement and reading or searching with another.
 * Text placed in the SQL itself follows a stricter rule than bound text, and a NUL there has to be
 * refused.
 */
#include "DatabaseError.h"
#include "JetLiterals.h"
#include "SqliteConnection.h"
#include "SqliteDatabase.h"
#include "SqliteStatement.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace
{

class HostileText : public testing::Test
{
protected:
    void SetUp() override { db_.Exec(QStringLiteral("CREATE TABLE t (id INTEGER, v TEXT)")); }

    void Insert(int id, const QString& text)
    {
        TSqliteStatement insert(db_.Handle(), QStringLiteral("INSERT INTO t VALUES (?, ?)"));
        insert.BindInt64(1, id);
        insert.BindText(2, text);
        insert.Execute();
    }

    // Parameters are counted from 1 but result columns from 0. The row must exist, as its text is
    // read even if the step found nothing.
    QString Read(int id)
    {
        TSqliteStatement select(db_.Handle(), QStringLiteral("SELECT v FROM t WHERE id = ?"));
        select.BindInt64(1, id);
        EXPECT_TRUE(select.Step());
        return select.ColumnText(0);
    }

    // The condition becomes part of the SQL and must contain one question mark, to which the text
    // is bound.
    QList<qint64> Find(const QString& sqlCondition, const QString& text)
    {
        TSqliteStatement select(
            db_.Handle(), QStringLiteral("SELECT id FROM t WHERE %1 ORDER BY id").arg(sqlCondition));
        select.BindText(1, text);
        QList<qint64> ids;
        while (select.Step())
            ids.append(select.ColumnInt64(0));
        return ids;
    }

    // Declared before the database, so the directory exists when the file is created and is
    // removed after the database object is gone.
    morvallin::test::TempDir dir_;
    TSqliteDatabase db_ {dir_.file(QStringLiteral("text.db")), TSqliteDatabase::TOpenMode::Create};
};

// Takes the code units as they are. QString::fromUtf16 would interpret a leading byte-order mark,
// which is one of the things tested here.
QString fromUtf16(std::initializer_list<char16_t> units)
{
    return QString(reinterpret_cast<const QChar*>(units.begin()), static_cast<qsizetype>(units.size()));
}

} // namespace

TEST_F(HostileText, EveryTextComesBackAsItWent)
{
    const QString texts[] = {
        fromUtf16({0xFFFE, u'a', u'b'}), // would be taken for a byte-swapped byte-order mark
        fromUtf16({0xFEFF, u'a'}), // would be taken for a byte-order mark and dropped
        fromUtf16({u'a', 0xFEFF, u'b'}),
        QString::fromUtf8("\xF0\x9F\x91\xB9 emoji"),
        fromUtf16({u'c', u'a', u'f', 0x00E9}), // ASCII but for its last character, one byte wide
        fromUtf16({u'a', 0x0100, u'b'}), // a character whose low byte is NUL
        QStringLiteral("plain"),
        QString(),
    };
    int id = 0;
    for (const QString& text : texts) {
        Insert(++id, text);
        EXPECT_EQ(Read(id), text) << id;
        // Searching by the same text shows that the stored and the bound form match inside the
        // database too. For the null QString it also shows that empty text is bound and not NULL,
        // because a comparison with NULL finds no row.
        EXPECT_EQ(Find(QStringLiteral("v = ?"), text), QList<qint64> {id}) << id;
    }
}

// A surrogate without its partner cannot be encoded, so one replacement character takes its place
// and the length stays the same: x, 0xD83D, y comes back as x, U+FFFD, y.
TEST_F(HostileText, LoneSurrogateNeverSwallowsItsNeighbour)
{
    const QString texts[] = {
        fromUtf16({u'x', 0xD83D, u'y'}),
        fromUtf16({u'x', 0xDC79, u'y'}),
        fromUtf16({0xD83D}),
    };
    int id = 0;
    for (const QString& text : texts) {
        Insert(++id, text);
        const QString read = Read(id);
        ASSERT_EQ(read.size(), text.size()) << id;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isSurrogate())
                EXPECT_EQ(read[i], QChar(QChar::ReplacementCharacter)) << id;
            else
                EXPECT_EQ(read[i], text[i]) << id;
        }
    }
}

TEST_F(HostileText, NulCharacterIsRefusedClearlyOrBound)
{
    const QString withNul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    Insert(1, withNul);
    EXPECT_EQ(Read(1), withNul) << "a bound value carries the NUL";

    // As literal text a NUL would cut the statement short: refused with the engine's own message.
    try {
        TJetLiterals::StrToSQL(withNul);
        ADD_FAILURE() << "a NUL went into a literal";
    } catch (const EqrDBException& error) {
        EXPECT_EQ(error.Message(), TDBErrorText::NulInText());
    }
    try {
        // "SELECT 1" is complete by itself, so stopping at the NUL would prepare it without an
        // error and drop the rest.
        TSqliteStatement(db_.Handle(), QStringLiteral("SELECT 1") + QChar(u'\0') + QStringLiteral(" junk"));
        ADD_FAILURE() << "SQL text with a NUL was prepared";
    } catch (const EqrDBException& error) {
        EXPECT_EQ(error.Message(), TDBErrorText::NulInSql());
    }
    // Cut at the NUL, this would delete all rows instead of the one with id 2. The read below
    // shows that row 1 is still there.
    EXPECT_THROW(db_.Exec(QStringLiteral("DELETE FROM t") + QChar(u'\0') + QStringLiteral(" WHERE id = 2")),
        EqrDBException);
    EXPECT_EQ(Read(1), withNul) << "the cut statement did not run";
}

// The statement reads bound texts in place: each must outlive the caller's copy, stay for a run
// after a reset and give way to the next text bound at its index.
TEST_F(HostileText, ABoundTextStaysForLaterRunsUntilBoundAnew)
{
    TSqliteStatement insert(db_.Handle(), QStringLiteral("INSERT INTO t VALUES (?, ?)"));
    // The text is built at run time and its QString is gone after this line, so the runs below
    // depend on what the statement keeps itself.
    insert.BindText(2, QStringLiteral("first %1").arg(1));
    for (const int id : {1, 2}) {
        insert.BindInt64(1, id);
        insert.Execute();
        insert.Reset();
    }
    insert.BindText(2, QStringLiteral("second %1").arg(2));
    insert.BindInt64(1, 3);
    insert.Execute();
    EXPECT_EQ(Read(1), QStringLiteral("first 1"));
    EXPECT_EQ(Read(2), QStringLiteral("first 1"));
    EXPECT_EQ(Read(3), QStringLiteral("second 2"));
    // The statement has two parameters, so index 3 must be refused.
    EXPECT_THROW(insert.BindText(3, QStringLiteral("none")), EqrDBException);
}
