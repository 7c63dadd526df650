/*
 * Checks the helpers that events and tasks share for amounts of time, preset lists, texts, sound
 * file names and festivals. Most are plain functions, tested by tables of input and expected
 * output without an event file. Where a conversion has a counterpart, the tests run both ways:
 * minutes to a unit and back, completion units to patterns, sound paths to stored names, festivals
 * to one number. The last test copies one event to another and therefore uses a fixture with an
 * event file.
 */
#include "events/EventTaskUtils.h"

#include "AppInfo.h"
#include "EventFile.h"
#include "events/Task.h"

#include <QDir>

#include <gtest/gtest.h>

#include <limits>

namespace
{

using morvallin::test::EventFileTest;
using U = TEventTaskUtils;

TEST(EventTaskUtilsTest, RemindMinutesSplitIntoTheLargestExactUnit)
{
    // The unit chosen is the largest that divides the minutes without a remainder: 1500 is 25
    // hours since it is no whole number of days, and 11520 is 8 days since it is no whole number
    // of weeks. Zero and the negative value stay in minutes.
    struct Case {
        qint64 Minutes;
        TTimeAmount Expected;
    };
    const Case cases[] = {
        {0, {U::tuMinutes, 0}},
        {-30, {U::tuMinutes, -30}},
        {45, {U::tuMinutes, 45}},
        {60, {U::tuHours, 1}},
        {120, {U::tuHours, 2}},
        {1500, {U::tuHours, 25}},
        {1501, {U::tuMinutes, 1501}},
        {1440, {U::tuDays, 1}},
        {2880, {U::tuDays, 2}},
        {10080, {U::tuWeeks, 1}},
        {20160, {U::tuWeeks, 2}},
        {10080 + 1440, {U::tuDays, 8}},
    };
    for (const Case& c : cases) {
        const TTimeAmount split = U::SplitRemindMinutes(c.Minutes);
        EXPECT_EQ(split, c.Expected) << c.Minutes;
        // The way back must give the same minutes, so splitting loses nothing.
        EXPECT_EQ(U::ToMinutes(split.Unit, split.Amount), c.Minutes) << c.Minutes;
    }
}

TEST(EventTaskUtilsTest, AmountsToMinutesOverflowToTheLargestValue)
{
    EXPECT_EQ(U::ToMinutes(U::tuWeeks, 2), 20160);
    EXPECT_EQ(U::ToMinutes(U::tuDays, 3), 4320);
    EXPECT_EQ(U::ToMinutes(U::tuHours, 99999), 5999940);
    // A hundredth of the largest value times the 10080 minutes of a week does not fit into 64
    // bits; the result stops at the largest value instead of wrapping.
    EXPECT_EQ(U::ToMinutes(U::tuWeeks, std::numeric_limits<qint64>::max() / 100),
        std::numeric_limits<qint64>::max());
    // A month has no fixed number of minutes, so converting it raises.
    EXPECT_THROW(U::ToMinutes(U::tuMonths, 1), EAssertionFailed);
}

TEST(EventTaskUtilsTest, DefaultAmountsPerUnit)
{
    EXPECT_EQ(U::DefaultAmountForUnit(U::tuMinutes), 30);
    // A snooze starts from a shorter default than a reminder, but in minutes alone; from hours to
    // years both are 1.
    EXPECT_EQ(U::DefaultSnoozeAmountForUnit(U::tuMinutes), 5);
    for (quint8 unit = U::tuHours; unit <= U::tuYears; ++unit) {
        EXPECT_EQ(U::DefaultAmountForUnit(unit), 1);
        EXPECT_EQ(U::DefaultSnoozeAmountForUnit(unit), 1);
    }
    // 6 lies past the last unit and raises instead of giving some default.
    EXPECT_THROW(U::DefaultAmountForUnit(6), EAssertionFailed);
}

TEST(EventTaskUtilsTest, PresetAmountsAndTimeLists)
{
    const auto joined = [](const QStringList& list) { return list.join(QLatin1Char(',')).toStdString(); };
    EXPECT_EQ(joined(U::RemindAmounts(U::tuMinutes, false)), "5,10,15,30");
    // The flag puts 0 in front of the minutes. For days, below, it is set as well and adds
    // nothing.
    EXPECT_EQ(joined(U::RemindAmounts(U::tuMinutes, true)), "0,5,10,15,30");
    EXPECT_EQ(joined(U::RemindAmounts(U::tuHours, false)), "1,2,3,4,5,6,7,8,9,10,11,12,18");
    EXPECT_EQ(joined(U::RemindAmounts(U::tuDays, true)), "1,2,3,4,5");
    EXPECT_EQ(joined(U::RemindAmounts(U::tuWeeks, false)), "1,2");
    EXPECT_EQ(joined(U::CompletionPercents()), "0,25,50,75,100");

    // Two entries an hour make 48. Index 19 is 9 * 2 + 1, half past nine, and the last is 23:30,
    // so midnight appears once, at the front.
    const QStringList times = U::HalfHourTimes();
    ASSERT_EQ(times.size(), 48);
    // The expected texts come from the same formatter, so the check holds whatever short time
    // format it follows.
    EXPECT_EQ(times.first(), TDateUtils::FormatShortTime(0));
    EXPECT_EQ(times[19], TDateUtils::FormatShortTime(TDateUtils::EncodeTime(9, 30, 0, 0)));
    EXPECT_EQ(times.last(), TDateUtils::FormatShortTime(TDateUtils::EncodeTime(23, 30, 0, 0)));
}

TEST(EventTaskUtilsTest, CompletionUnitsAndPatternsMapBothWays)
{
    // Several units share pattern 1, so the mapping cannot be undone for all of them. The way back
    // is checked from tuDays on, where each unit has a pattern of its own.
    const quint8 patterns[] = {1, 1, 1, 2, 3, 4, 1};
    for (quint8 unit = 0; unit < 7; ++unit)
        EXPECT_EQ(U::CompletionUnitToPattern(unit), patterns[unit]) << int(unit);
    for (quint8 unit = U::tuDays; unit <= U::tuYears; ++unit)
        EXPECT_EQ(U::PatternToCompletionUnit(U::CompletionUnitToPattern(unit)), unit);
}

TEST(EventTaskUtilsTest, TimesAreParsedOrDefaultedOrRaised)
{
    const TDateTime nine = TDateUtils::EncodeTime(9, 30, 0, 0);
    EXPECT_DOUBLE_EQ(U::ParseTime(QStringLiteral("9:30"), true, {}, 0), nine);
    // Text written by the formatter must be readable again, whatever its format.
    EXPECT_DOUBLE_EQ(U::ParseTime(TDateUtils::FormatShortTime(nine), true, {}, 0), nine);
    // With the flag off, unreadable text quietly gives the last argument, here 0.25.
    EXPECT_DOUBLE_EQ(U::ParseTime(QStringLiteral("half past"), false, {}, 0.25), 0.25);
    int raised = 0;
    // With the flag on, the handler is called, and what it throws reaches the caller. The counter
    // is raised before the throw, so it shows that the handler ran exactly once.
    EXPECT_THROW(U::ParseTime(
                     QStringLiteral("25:99"), true,
                     [&raised] {
                         ++raised;
                         throw Exception(QStringLiteral("no time"));
                     },
                     0),
        Exception);
    EXPECT_EQ(raised, 1);
    // With the flag on but an empty handler there is nothing to call, and the default is returned.
    EXPECT_DOUBLE_EQ(U::ParseTime(QStringLiteral("x"), true, {}, 0.5), 0.5);
}

TEST(EventTaskUtilsTest, DaysLeftAndDueTexts)
{
    // 18:00 on 20 May. Due times below lie at 02:24 of their day, so tomorrow's is less than nine
    // hours away and today's is already past; a plain difference of times would give the wrong day
    // for both.
    const TDateTime now = TDateUtils::EncodeDate(2024, 5, 20) + 0.75;
    struct Case {
        int DaysAhead;
        const char* DaysLeft;
        const char* Due;
    };
    // The two texts part ways once the day is past: the short one says Overdue for any of these
    // days, the long one tells yesterday from earlier days.
    const Case cases[] = {
        {2, "2", "Due in 2 days."},
        {1, "Tomorrow", "Due tomorrow."},
        {0, "Today", "Due today."},
        {-1, "Overdue", "Due yesterday."},
        {-3, "Overdue", "Overdue by 3 days."},
    };
    for (const Case& c : cases) {
        // Early in the morning of the due day: only dates count.
        const TDateTime due = TDateUtils::EncodeDate(2024, 5, 20) + c.DaysAhead + 0.1;
        EXPECT_EQ(U::GetDaysLeftText(now, due).toStdString(), c.DaysLeft) << c.DaysAhead;
        EXPECT_EQ(U::GetDueText(now, due).toStdString(), c.Due) << c.DaysAhead;
    }
}

TEST(EventTaskUtilsTest, TaskStatesByNameAndText)
{
    const char* names[] = {"Not Started", "In Progress", "Completed", "Awaiting", "Postponed"};
    for (quint8 state = 0; state < 5; ++state)
        EXPECT_EQ(U::GetTaskStateName(state).toStdString(), names[state]);
    EXPECT_THROW(U::GetTaskStateName(5), EAssertionFailed);

    struct Case {
        const char* Text;
        quint8 Expected;
    };
    // A full state name matches in any case and with spaces around it. Inside a longer text the
    // capital counts: "Work in Progress" is in progress, "work in progress" is not. A leading
    // "not" outweighs the state named after it, and text that fits nothing is not started.
    const Case cases[] = {
        {"completed", tsCompleted},
        {"COMPLETED", tsCompleted},
        {" in progress ", tsInProgress},
        {"Not Started", tsNotStarted},
        {"Not Completed", tsNotStarted},
        {"not in Progress", tsNotStarted},
        {"Work in Progress", tsInProgress},
        {"work in progress", tsNotStarted},
        {"Completely done", tsCompleted},
        {"Awaiting reply", tsAwaiting},
        {"Postponed until May", tsPostponed},
        {"", tsNotStarted},
        {"whatever", tsNotStarted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(U::GetTaskStateFromText(QString::fromUtf8(c.Text)), c.Expected) << c.Text;
}

TEST(EventTaskUtilsTest, SoundFilesInTheSoundFolderGoByTheirBareName)
{
    const QString soundFolder = TAppInfo::GetSoundFolder();
    const QString inside = QDir(soundFolder).filePath(QStringLiteral("Chimes.wav"));
    struct Case {
        QString Chosen;
        QString Stored;
        QString Full;
    };
    // A file directly in the sound folder is stored by its bare name and gets its folder back when
    // read. One in a subfolder keeps its full path, since the bare name would lose the subfolder.
    // An empty name stays empty both ways.
    const Case cases[] = {
        {inside, QStringLiteral("Chimes.wav"), inside},
        {QStringLiteral("/home/me/Ring.wav"), QStringLiteral("/home/me/Ring.wav"),
            QStringLiteral("/home/me/Ring.wav")},
        {QDir(soundFolder).filePath(QStringLiteral("more/Bell.wav")),
            QDir(soundFolder).filePath(QStringLiteral("more/Bell.wav")),
            QDir(soundFolder).filePath(QStringLiteral("more/Bell.wav"))},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U::GetShortSoundFileName(c.Chosen), c.Stored) << c.Chosen.toStdString();
        EXPECT_EQ(U::GetFullSoundFileName(c.Stored), c.Full) << c.Stored.toStdString();
    }
}

TEST(EventTaskUtilsTest, TimesAtMidnight)
{
    const TDateTime day = TDateUtils::EncodeDate(2024, 3, 5);
    EXPECT_TRUE(U::AreTimesAtMidnight(day, day + 3));
    // A null date does not count against midnight, so an open end or no times at all still pass.
    EXPECT_TRUE(U::AreTimesAtMidnight(day, NullDate));
    EXPECT_TRUE(U::AreTimesAtMidnight(NullDate, NullDate));
    EXPECT_FALSE(U::AreTimesAtMidnight(day + 0.5, day + 1));
    // 1.25 days later is 06:00, and one time off midnight is enough to fail.
    EXPECT_FALSE(U::AreTimesAtMidnight(day, day + 1.25));
}

TEST(EventTaskUtilsTest, FestivalsPackIntoOneValue)
{
    // The negative halves matter: unless -1 is cut to 32 bits before it is joined, its sign bits
    // would overwrite the 7 in the upper half.
    for (const TFestivalRef festival :
        {TFestivalRef {3, 1}, TFestivalRef {0, 0}, TFestivalRef {-1, 7}, TFestivalRef {2147483647, -2}}) {
        const qint64 value = U::FestivalToValue(festival);
        EXPECT_EQ(U::ValueToFestival(value), festival);
    }
    // Fixes the layout as well as the round trip: the second member goes into the upper 32 bits,
    // the first into the lower, so {5, 2} is 8589934597. Values stored already would change their
    // meaning if the halves were swapped.
    EXPECT_EQ(U::FestivalToValue({5, 2}), (qint64(2) << 32) | 5);
}

// gtest does not allow TEST and TEST_F under one suite name, so the test that needs the event file
// has a suite of its own.
class EventTaskUtilsFileTest : public EventFileTest
{
};

TEST_F(EventTaskUtilsFileTest, CopyEventInfoTakesTheValuesButNotTheAttachmentFlag)
{
    auto source = TDomainObject::Create<TEvent>(NullInteger);
    source->SetContent(QStringLiteral("Dentist"));
    source->SetPlace(QStringLiteral("Main Street"));
    source->SetStartTime(At(2024, 5, 20, 9));
    source->SetEndTime(At(2024, 5, 20, 10));
    source->SetLabelID(3);
    source->SetPriority(2);
    source->SetRemindType(rmtBeforeStart);
    source->SetRemindBeforeMinutes(45);
    source->SetRemindSoundFile(QStringLiteral("Chimes.wav"));
    // Set here and cleared on the target, so the last check would fail if the flag were copied.
    source->SetAttachmentFlag(true);
    auto target = TDomainObject::Create<TEvent>(NullInteger);
    target->SetAttachmentFlag(false);

    U::CopyEventInfo(*source, *target);

    EXPECT_EQ(target->GetContent(), QStringLiteral("Dentist"));
    EXPECT_EQ(target->GetPlace(), QStringLiteral("Main Street"));
    EXPECT_DOUBLE_EQ(target->GetStartTime(), At(2024, 5, 20, 9));
    EXPECT_DOUBLE_EQ(target->GetEndTime(), At(2024, 5, 20, 10));
    EXPECT_EQ(target->GetLabelID(), 3);
    EXPECT_EQ(target->GetPriority(), 2);
    EXPECT_EQ(target->GetRemindType(), rmtBeforeStart);
    EXPECT_EQ(target->GetRemindBeforeMinutes(), 45);
    EXPECT_EQ(target->GetRemindSoundFile(), QStringLiteral("Chimes.wav"));
    EXPECT_FALSE(target->GetAttachmentFlag());
}

} // namespace
