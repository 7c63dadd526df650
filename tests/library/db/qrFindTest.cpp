/*
 * Checks the building of SQL condition texts for searches by text and by date, the joining of such
 * conditions, and the lists of choices offered for them. The tests compare the generated text
 * itself and run no query. Values outside the known kinds must fail an assertion instead of
 * yielding some condition. The choice lists pair a caption with a number, and lookups go by that
 * number, so a list may be reordered.
 */
#include "qrFind.h"

#include "qrSqliteDB.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace
{

const TqrSqliteConnection& dialect()
{
    // Built on first use and then shared by the tests, which is fine because it is const.
    static const TqrSqliteConnection connection; // literals need no open file
    return connection;
}

// The condition is built and read in one expression, so an assertion from either step reaches the
// caller.
QString textCondition(const QStringList& columns, TFindTextKind kind, const QString& text)
{
    return TFindTextCondition(dialect(), columns, kind, text).GetConditionText();
}

QString dateCondition(TFindDateKind kind)
{
    // The date has no time part, as the condition requires. F stands in as the column name in the
    // expected texts.
    return TFindDateCondition(dialect(), {QStringLiteral("F")}, kind, TDateUtils::EncodeDate(2024, 3, 3))
        .GetConditionText();
}

} // namespace

TEST(qrFindConditions, TextConditionsEscapeWildcardsOfContainsAndStartsWithOnly)
{
    // The wildcard in the input is bracketed first and the outer ones are added around it, so 50%
    // becomes %50[%]% and matches a literal percent sign.
    EXPECT_EQ(textCondition({QStringLiteral("C_Name")}, TFindTextKind::Contains, QStringLiteral("50%")),
        QStringLiteral("C_Name LIKE '%50[%]%'"));
    // Each column gets a comparison of its own, joined with OR. StartsWith adds a wildcard at the
    // end alone.
    EXPECT_EQ(textCondition({QStringLiteral("C_Email"), QStringLiteral("C_Email2")},
                  TFindTextKind::StartsWith, QStringLiteral("a_b")),
        QStringLiteral("C_Email LIKE 'a[_]b%' OR C_Email2 LIKE 'a[_]b%'"));
    // The opening bracket needs escaping because it would begin a character set. A closing one
    // without it is plain text and stays as it is.
    EXPECT_EQ(textCondition({QStringLiteral("C_Name")}, TFindTextKind::Contains, QStringLiteral("[x]")),
        QStringLiteral("C_Name LIKE '%[[]x]%'"));
    // An equality test knows no wildcards, so the percent sign is left alone, but the quote must
    // still be doubled to stay inside the literal.
    EXPECT_EQ(textCondition({QStringLiteral("C_Name")}, TFindTextKind::Equals, QStringLiteral("O'Neil 50%")),
        QStringLiteral("C_Name = 'O''Neil 50%'"));
    // Any means no restriction, so there is no text to build for it. An empty column list is
    // refused as well.
    EXPECT_THROW(
        textCondition({QStringLiteral("C_Name")}, TFindTextKind::Any, QStringLiteral("x")), EAssertionFailed);
    EXPECT_THROW(textCondition({}, TFindTextKind::Contains, QStringLiteral("x")), EAssertionFailed);
}

TEST(qrFindConditions, DateConditionsCoverWholeDays)
{
    const QString day = QStringLiteral("#2024-03-03 00:00:00#");
    const QString nextDay = QStringLiteral("#2024-03-04 00:00:00#");
    EXPECT_EQ(dateCondition(TFindDateKind::EarlierThan), QStringLiteral("F < ") + day);
    // A value at 15:00 on the 3rd still counts as that day, so the bound is the start of the 4th
    // and is itself excluded. For the same reason LaterThan begins at the 4th.
    EXPECT_EQ(dateCondition(TFindDateKind::EarlierThanOrEqualTo), QStringLiteral("F < ") + nextDay);
    EXPECT_EQ(dateCondition(TFindDateKind::LaterThan), QStringLiteral("F >= ") + nextDay);
    EXPECT_EQ(dateCondition(TFindDateKind::LaterThanOrEqualTo), QStringLiteral("F >= ") + day);
    EXPECT_EQ(
        dateCondition(TFindDateKind::EqualTo), QStringLiteral("(F >= %1) AND (F < %2)").arg(day, nextDay));
    EXPECT_THROW(dateCondition(static_cast<TFindDateKind>(6)), EAssertionFailed);
    // The half adds a time of day, which would shift the day bounds, so it is refused.
    EXPECT_THROW(TFindDateCondition(dialect(), {QStringLiteral("F")}, TFindDateKind::EarlierThan, 45354.5),
        EAssertionFailed);
}

TEST(qrFindConditions, CompositesParenthesiseOnlyWhenTheyCombine)
{
    TFindConditionComposite composite(dialect(), TFindCombination::Or);
    // With no parts there is no condition, and a single part stays bare. The second part puts
    // parentheses around the first one too.
    EXPECT_EQ(composite.GetConditionText(), QString());
    composite.AddSimple(QStringLiteral("a = 1"));
    EXPECT_EQ(composite.GetConditionText(), QStringLiteral("a = 1"));
    composite.AddText({QStringLiteral("b")}, TFindTextKind::Equals, QStringLiteral("x"));
    EXPECT_EQ(composite.GetConditionText(), QStringLiteral("(a = 1) OR (b = 'x')"));
    composite.AddSimple(QStringLiteral("c"));
    // The third part joins the same level and is not wrapped around the first two.
    EXPECT_EQ(composite.GetConditionText(), QStringLiteral("(a = 1) OR (b = 'x') OR (c)"));
}

TEST(qrFindUtils, ChoicesCarryTheirKindsAndIndexes)
{
    EXPECT_EQ(TFindUtils::CombineConditions(TFindCombination::And, QStringLiteral("a"), QStringLiteral("b")),
        QStringLiteral("(a) AND (b)"));
    EXPECT_EQ(TFindUtils::CombineConditions(TFindCombination::Or, QStringLiteral("a"), QStringLiteral("b")),
        QStringLiteral("(a) OR (b)"));
    EXPECT_THROW(TFindUtils::CombineConditions(static_cast<TFindCombination>(2), QString(), QString()),
        EAssertionFailed);

    TFindChoiceList kinds;
    TFindUtils::FillTextConditionKinds(kinds);
    EXPECT_EQ(kinds,
        TFindChoiceList({{QStringLiteral("[Any]"), 0}, {QStringLiteral("Contains"), 1},
            {QStringLiteral("Starts with"), 2}, {QStringLiteral("Equals"), 3}}));
    // Filling replaces what the list held: the four text kinds are gone and six entries remain,
    // not ten.
    TFindUtils::FillDateConditionKinds(kinds);
    EXPECT_EQ(kinds.size(), 6);
    EXPECT_EQ(TFindUtils::GetDateConditionKindName(TFindDateKind::EarlierThanOrEqualTo),
        QStringLiteral("Earlier than or equal to"));
    EXPECT_EQ(TFindUtils::GetTextConditionKindName(TFindTextKind::Equals), QStringLiteral("Equals"));
    EXPECT_THROW(TFindUtils::GetTextConditionKindName(static_cast<TFindTextKind>(4)), EAssertionFailed);

    kinds.move(0, 5); // a list sorted by caption keeps each kind with its caption
    // Any has moved from position 0 to 5. Both directions of the lookup find it there because they
    // use the number stored with the caption.
    EXPECT_EQ(TFindUtils::IndexOfDateConditionKind(kinds, TFindDateKind::Any), 5);
    EXPECT_EQ(TFindUtils::GetDateConditionKind(kinds, 5), TFindDateKind::Any);
    // A kind that is not in the list gives -1 and no assertion.
    EXPECT_EQ(TFindUtils::IndexOfTextConditionKind(kinds, static_cast<TFindTextKind>(9)), -1);

    TFindFieldInfoDynArray infos;
    TFindUtils::AddFieldInfo(infos, QStringLiteral("Name"), QStringLiteral("C_Name"));
    TFindUtils::AddFieldInfo(infos, QStringLiteral("Mail"), QStringLiteral("C_Email"));
    TFindChoiceList fields;
    TFindUtils::FillFieldList(infos, fields);
    EXPECT_EQ(fields, TFindChoiceList({{QStringLiteral("Name"), 0}, {QStringLiteral("Mail"), 1}}));
    // The choice at position 1 carries index 1, which leads to the Mail entry and its column.
    EXPECT_EQ(infos.at(TFindUtils::GetFieldInfoIndex(fields, 1)).FieldNames,
        QStringList({QStringLiteral("C_Email")}));
}
