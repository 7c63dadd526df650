/*
 * Checks that notes and diary entries keep their derived columns in step with what is set on them.
 * The tests create unsaved records, set content or a date, and compare either the object's getters
 * or the row read back by SQL. The fixture adds a plain-text converter to the data file of its
 * base class, so content bytes pass through UTF-8 decoding before the companions are made from
 * them. The last test needs no file and checks the bounds of the icon kinds.
 */
#include "Clock.h"
#include "KoDBFileServices.h"
#include "RecordFile.h"
#include "qrUtils.h"
#include "secrets/DiaryGateway.h"
#include "secrets/Note.h"

namespace morvallin::test
{
namespace
{

// The rich-text module is not part of the record model: its stored content here is the text itself.
class NoteDiaryTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        RecordFileTest::SetUp();
        TKoDBFileServices::SetPlainTextOf([](const QByteArray& rich) { return QString::fromUtf8(rich); });
    }
    void TearDown() override
    {
        // The converter is static and would outlast the fixture, so it is emptied before the next
        // test can see it.
        TKoDBFileServices::SetPlainTextOf({});
        RecordFileTest::TearDown();
    }
};

struct TCompanionCase {
    const char* Name;
    QString Content;
    QString PlainText;
    QString Brief;
};

TEST_F(NoteDiaryTest, ContentCompanionsAreTheTextAndItsFirstLineCutToTheirColumns)
{
    const QString longLine(300, QLatin1Char('x'));
    // Two cases sit on the 255 limit. 254 x's and two clefs make 256 characters, so one clef is
    // cut; the kept one takes two QString units, which gives a brief of size 256. 254 x's, an e
    // and a combining accent are also 256 characters, but a cut at 255 would part the e from its
    // accent, so both go and 254 remain.
    const TCompanionCase cases[] {
        {"OneLine", QStringLiteral("Buy milk"), QStringLiteral("Buy milk"), QStringLiteral("Buy milk")},
        {"TwoLines", QStringLiteral("first\nsecond"), QStringLiteral("first\nsecond"),
            QStringLiteral("first")},
        {"CarriageReturn", QStringLiteral("first\r\nsecond"), QStringLiteral("first\r\nsecond"),
            QStringLiteral("first")},
        {"LeadingBreak", QStringLiteral("\nsecond"), QStringLiteral("\nsecond"), QString()},
        {"LongFirstLine", longLine + QStringLiteral("\nrest"), longLine + QStringLiteral("\nrest"),
            longLine.left(255)},
        // The column counts characters and keeps whole visible ones.
        {"PairAtTheCut", longLine.left(254) + QStringLiteral("\U0001D11E\U0001D11E"),
            longLine.left(254) + QStringLiteral("\U0001D11E\U0001D11E"),
            longLine.left(254) + QStringLiteral("\U0001D11E")},
        {"AccentAtTheCut", longLine.left(254) + QStringLiteral("e\u0301"),
            longLine.left(254) + QStringLiteral("e\u0301"), longLine.left(254)},
    };
    for (const TCompanionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto note = TDomainObject::Create<TNote>(NullInteger);
        note->SetTitle(QString::fromLatin1(c.Name));
        note->SetContent(c.Content.toUtf8());
        note->Save();
        const int id = note->GetID();
        // The companions are read from the row and not from the object, which proves that the save
        // wrote them.
        EXPECT_EQ(ValueOf(QStringLiteral("T_Note"), id, QStringLiteral("C_ContentPlainText")).toString(),
            c.PlainText);
        EXPECT_EQ(
            ValueOf(QStringLiteral("T_Note"), id, QStringLiteral("C_ContentBrief")).toString(), c.Brief);
    }
}

TEST_F(NoteDiaryTest, ClearedContentClearsItsCompanions)
{
    auto diary = TDomainObject::Create<TDiary>(NullInteger);
    diary->SetContent(QByteArrayLiteral("text"));
    // The clearing goes through the field and not through SetContent, so the companions must
    // follow the column itself.
    diary->FieldByName(QStringLiteral("C_Content")).Clear();
    EXPECT_EQ(diary->GetContentPlainText(), QString());
    EXPECT_EQ(diary->GetContentBrief(), QString());
}

TEST_F(NoteDiaryTest, ANewDiaryEntryBelongsToTodayAndFollowsItsDate)
{
    // The clock stands at a quarter to seven in the evening, so a date that kept the time of day
    // would differ from the whole day expected below.
    SettableClock clock(QDateTime(QDate(2024, 5, 1), QTime(18, 45)));
    auto diary = TDomainObject::Create<TDiary>(NullInteger);
    EXPECT_EQ(diary->GetAsDateTime(QStringLiteral("C_Date")), TDateUtils::EncodeDate(2024, 5, 1));
    EXPECT_EQ(diary->GetYear(), 2024);
    EXPECT_EQ(diary->GetMonth(), 5);
    EXPECT_EQ(diary->GetIconKind(), TDiaryIconKind::General);
    EXPECT_EQ(diary->GetTitle(), QStringLiteral("Diary Entry"));

    // Half a day is added to show that the setter drops the time: noon on 20 February is kept as
    // the day alone.
    diary->SetDate(TDateUtils::EncodeDate(2025, 2, 20) + 0.5);
    EXPECT_EQ(diary->GetAsDateTime(QStringLiteral("C_Date")), TDateUtils::EncodeDate(2025, 2, 20));
    EXPECT_EQ(diary->GetYear(), 2025);
    EXPECT_EQ(diary->GetMonth(), 2);
    diary->Save();
    const int id = diary->GetID();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Diary"), id, QStringLiteral("C_Month")).toInt(), 2);
    EXPECT_EQ(TDomainObject::Create<TDiary>(id)->GetDate(), TDateUtils::EncodeDate(2025, 2, 20));
}

TEST_F(NoteDiaryTest, TheDiaryMonthsAreThoseOfEntriesOutsideTheRecycleBinEachOnceInOrder)
{
    const auto save = [](int year, int month, int day, bool deleted) {
        auto diary = TDomainObject::Create<TDiary>(NullInteger);
        diary->SetDate(TDateUtils::EncodeDate(year, month, day));
        diary->Save();
        // The entry must be saved first, as deleting moves an existing row to the recycle bin.
        if (deleted)
            diary->Delete();
    };
    // The entries are saved out of order, with March 2031 twice and the only entry of July 2025
    // deleted. Five saves therefore leave three pairs.
    save(2031, 3, 9, false);
    save(2024, 11, 2, false);
    save(2031, 3, 1, false);
    save(2024, 2, 29, false);
    save(2025, 7, 4, true);
    EXPECT_EQ(TDiaryGateway::GetYearMonthPairs(), (QList<TYearMonthPair> {{2024, 2}, {2024, 11}, {2031, 3}}));
}

TEST(DiaryIconKind, AcceptsZeroToEleven)
{
    for (const auto& [kind, valid] : {std::pair {-1, false}, {0, true}, {11, true}, {12, false}})
        EXPECT_EQ(IsValidDiaryIconKind(static_cast<TDiaryIconKind>(kind)), valid) << kind;
}

} // namespace
} // namespace morvallin::test
