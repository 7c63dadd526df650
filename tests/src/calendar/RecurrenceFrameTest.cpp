/*
 * Drives the recurrence settings frame with clicks and keystrokes and compares what its controls
 * show, what Edited() returns and what SaveRecurrence() writes. Rule() supplies a plain weekly
 * rule, a test bends it to its case, and Show() loads it into a new frame, so the rule must be
 * complete before Show() is called. A TqrPrompter::TScript placed around a step collects the
 * messages asked during it: typing has to stay silent, and ValidateRecurrence() is where bad input
 * is told. End dates worked out from a count are held against Python's dateutil.
 */
#include "CalendarPageFixture.h"
#include "Exception.h"
#include "KoMultiLang.h"
#include "PythonReference.h"
#include "Screenshot.h"
#include "calendars/GregorianCalendar.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrPrompter.h"
#include "editors/RecurrenceSettingFram.h"
#include "events/EventTaskUtils.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/TaskRecurrenceInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace morvallin::test
{
namespace
{

// Packs day numbers into a bit set, day n at bit n, with 1 for Monday and 7 for Sunday.
// Weekdays({1, 3}) gives 2 | 8 = 10, bit 0 stays unused, a repeated day changes nothing and an
// empty list gives 0.
constexpr TWeekDaySet Weekdays(std::initializer_list<int> days)
{
    TWeekDaySet set = 0;
    for (int day : days)
        set |= static_cast<TWeekDaySet>(1 << day);
    return set;
}

class RecurrenceFrameTest : public CalendarPageFixture
{
protected:
    // A rule from 9 March 2026 (a Monday) at 09:00 for 30 minutes, every week on Monday, without end.
    static std::unique_ptr<TRecurrenceInfo> Rule()
    {
        auto rule = std::make_unique<TRecurrenceInfo>();
        rule->SetRecurrenceType(rtWeekly);
        rule->SetFrequency(1);
        rule->SetCalendarID(kGregorianCalendarID);
        // Times are fractions of a day: 9.0 / 24 = 0.375 is 09:00. The duration below is in
        // minutes.
        rule->SetStartTime(9.0 / 24);
        rule->SetDuration(30);
        rule->SetRangeType(rrtNoEnd);
        rule->SetRangeStartDate(Date(2026, 3, 9));
        // The end date and the count are filled in although the rule has no end. A test that
        // merely switches the range type, like the one on completion, starts from these values.
        rule->SetRangeEndDate(Date(2026, 3, 9));
        rule->SetOccurrences(10);
        rule->SetWeeklyDays(Weekdays({1}));
        // Monday to Friday; these days decide where the "every weekday" pattern may start.
        rule->SetWorkdays(Weekdays({1, 2, 3, 4, 5}));
        rule->SetFirstDayOfWeek(1);
        return rule;
    }

    // Replaces the fixture's frame, so each call starts from untouched controls and pointers into
    // the previous frame are dead. The second argument of LoadRecurrence() is the task's rule,
    // which an event does not have. The frame has to be shown, since isVisible() is false for any
    // control of a hidden window.
    void Show(const TRecurrenceInfo& rule)
    {
        frame = std::make_unique<TRecurrenceSettingFrame>();
        frame->SetEditMode(TRecurrenceSettingFrame::TEditMode::Event);
        frame->LoadRecurrence(rule, nullptr);
        frame->resize(620, 520);
        frame->show();
    }

    // Types the text over the edit's and ends with Return, as a user leaving the field.
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        // With the old text selected, the first key replaces it; otherwise the new text would be
        // added to the old.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // A radio button reacts to a click on its circle or caption, not on the rest of its row.
    static void ClickRadio(QAbstractButton* radio)
    {
        // Without a position QTest clicks the centre of the widget, which in a wide row can miss
        // the caption; 6 pixels from the left edge, at half height, hits the circle.
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }

    std::unique_ptr<TRecurrenceSettingFrame> frame;
};

// Runs a table of cases, each with a rule, a frame and an action of its own.
TEST_F(RecurrenceFrameTest, TheControlsReactToTheUser)
{
    // The steps of a case in order: prepare alters the rule before it is loaded, act works on the
    // shown frame, check reads the result. An empty act means that loading alone has to bring the
    // result about.
    struct Case {
        const char* name;
        std::function<void(TRecurrenceInfo&)> prepare;
        std::function<void(TRecurrenceSettingFrame&)> act;
        std::function<void(TRecurrenceSettingFrame&)> check;
    };
    const Case cases[] = {
        {"a duration of 120 minutes shows as 2 hours", [](TRecurrenceInfo& rule) { rule.SetDuration(120); },
            [](TRecurrenceSettingFrame&) {},
            [](TRecurrenceSettingFrame& f) {
                EXPECT_EQ(f.cbDurationTimeAmount->currentText(), QStringLiteral("2"));
                // Unit 1 is hours: 2 * 60 = 120 minutes, which puts the end at 09:00 + 2 h =
                // 11:00.
                EXPECT_EQ(f.cbDurationTimeUnit->currentData().toInt(), 1);
                EXPECT_EQ(f.cbEndTime->currentText(), TDateUtils::FormatShortTime(11.0 / 24));
            }},
        {"a Saturday start with every weekday moves to Monday",
            [](TRecurrenceInfo& rule) {
                // 14 March 2026 is a Saturday, which is not among the rule's workdays; the next
                // one that is falls on Monday the 16th.
                rule.SetRecurrenceType(rtDaily);
                rule.SetDailySubPattern(dspEveryNDays);
                rule.SetRangeStartDate(Date(2026, 3, 14));
            },
            [](TRecurrenceSettingFrame& f) { ClickRadio(f.rbEveryWorkday); },
            [](TRecurrenceSettingFrame& f) {
                EXPECT_DOUBLE_EQ(f.edtStartDate->Date(), Date(2026, 3, 16));
                EXPECT_EQ(f.Edited().GetDailySubPattern(), dspEveryWorkday);
            }},
        {"an end of 01:00 after a 22:00 start lasts 180 minutes",
            [](TRecurrenceInfo& rule) {
                rule.SetStartTime(22.0 / 24);
                rule.SetDuration(60);
            },
            [](TRecurrenceSettingFrame& f) {
                // The text is made by the same formatter that the frame's times are compared with,
                // so the case does not depend on the locale's way of writing 01:00.
                TypeInto(f.cbEndTime->lineEdit(), TDateUtils::FormatShortTime(1.0 / 24));
            },
            [](TRecurrenceSettingFrame& f) {
                // An end earlier than the start belongs to the next day: 2 hours up to midnight
                // and 1 after it make 3 hours, or 180 minutes.
                EXPECT_EQ(f.Edited().GetDuration(), 180);
                EXPECT_EQ(f.cbDurationTimeAmount->currentText(), QStringLiteral("3"));
            }},
        {"a festival three days back shows the offset before the festival",
            [](TRecurrenceInfo& rule) {
                rule.SetRecurrenceType(rtRegular);
                rule.SetFestivalID(TGregorianCalendar::EasterFestivalID);
                // Easter Sunday of 2026 is 5 April, so this start lies 3 days after it, the number
                // expected in the label.
                rule.SetRangeStartDate(Date(2026, 4, 8));
            },
            [](TRecurrenceSettingFrame&) {},
            [](TRecurrenceSettingFrame& f) {
                EXPECT_EQ(
                    f.lblFestival1->text(), Format(TKoRSStore::GetInstance()->GetAfterOneDayFmt(), {3}));
                EXPECT_TRUE(f.lblFestival1->isVisible());
                EXPECT_EQ(f.cbFestival->currentText(), f.cbFestival->itemText(0));
            }},
        {"on the festival's own day the offset is empty",
            [](TRecurrenceInfo& rule) {
                rule.SetRecurrenceType(rtRegular);
                rule.SetFestivalID(TGregorianCalendar::EasterFestivalID);
                rule.SetRangeStartDate(Date(2026, 4, 5));
            },
            [](TRecurrenceSettingFrame&) {},
            [](TRecurrenceSettingFrame& f) {
                // An offset of 0 days is shown by no text at all, and the label is hidden with it.
                EXPECT_TRUE(f.lblFestival1->text().isEmpty());
                EXPECT_FALSE(f.lblFestival1->isVisible());
            }},
        {"a start after the end pulls the end along",
            [](TRecurrenceInfo& rule) {
                rule.SetRangeType(rrtEndByDate);
                rule.SetRangeEndDate(Date(2026, 3, 23));
            },
            [](TRecurrenceSettingFrame& f) { f.edtStartDate->SetDate(Date(2026, 3, 30)); },
            [](TRecurrenceSettingFrame& f) {
                // The start passes the old end of 23 March by a week. The end moves to the start
                // itself, and as 30 March is a Monday, the range then holds one occurrence.
                EXPECT_DOUBLE_EQ(f.edtEndDate->Date(), Date(2026, 3, 30));
                EXPECT_EQ(f.edtEndByTimes->text(), QStringLiteral("1"));
            }},
        {"letters in the frequency count as 1 while typing",
            [](TRecurrenceInfo& rule) { rule.SetFrequency(2); },
            [](TRecurrenceSettingFrame& f) { TypeInto(f.edtWeeklyFrequency, QStringLiteral("ab")); },
            [](TRecurrenceSettingFrame& f) {
                // The rule was loaded with a frequency of 2, so falling back to 1 counts as a
                // change; with the 1 that Rule() sets, the fallback could not be told from the
                // loaded value.
                EXPECT_TRUE(f.IsRecurrenceChanged());
                EXPECT_EQ(f.Edited().GetFrequency(), 1);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rule = Rule();
        c.prepare(*rule);
        Show(*rule);
        {
            // No message may come while the user types.
            TqrPrompter::TScript script;
            // The script lives just for this step, so the messages it collects are those of the
            // action and not of the checks after it.
            c.act(*frame);
            EXPECT_TRUE(script.Asked().empty());
        }
        c.check(*frame);
    }
}

// Loading and leaving a rule alone changes nothing of it, whatever calendars the language offers.
TEST_F(RecurrenceFrameTest, AnUntouchedRuleOfEveryCalendarIsSavedAsItCame)
{
    // Pairs a rule's pattern and calendar with the option that decides whether calendars besides
    // the main one are offered.
    struct Case {
        const char* name;
        quint8 type;
        int calendarID;
        bool allCalendarsOffered;
    };
    const Case cases[] = {
        {"lunar yearly, only the main calendar offered", rtAnnually, kLunarCalendarID, false},
        {"lunar monthly, only the main calendar offered", rtMonthly, kLunarCalendarID, false},
        {"lunar yearly, all calendars offered", rtAnnually, kLunarCalendarID, true},
        {"Gregorian yearly", rtAnnually, kGregorianCalendarID, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Show(), so that the frame is built and loaded under this option.
        calendars_.Options.AllowUseAllCalendars = c.allCalendarsOffered;
        const auto rule = Rule();
        rule->SetRecurrenceType(c.type);
        rule->SetCalendarID(c.calendarID);
        // One start serves all cases: the 15th day of the first lunar month of 2027, kept as an
        // ordinary date, so the Gregorian case can use it too.
        rule->SetRangeStartDate(LunarDate(2027, 1, 15));
        Show(*rule);
        // Asked straight after loading: filling the controls must not count as an edit.
        EXPECT_FALSE(frame->IsRecurrenceChanged());
        // A default rule and not a copy of the loaded one, so the values compared below show what
        // the frame wrote.
        TRecurrenceInfo saved;
        frame->SaveRecurrence(saved, nullptr);
        EXPECT_EQ(saved.GetCalendarID(), c.calendarID);
        EXPECT_DOUBLE_EQ(saved.GetRangeStartDate(), rule->GetRangeStartDate());
        // The user sees which calendar the rule follows.
        QComboBox* combo = c.type == rtAnnually ? frame->cbAnnuallyCalendar : frame->cbMonthlyCalendar;
        EXPECT_EQ(combo->currentData().toInt(), c.calendarID);
        // The lunar calendar has to be visible even where it is not offered, or the user could not
        // tell what the rule follows; a Gregorian rule with no choice of calendar shows no box.
        // isVisibleTo() asks about the control relative to the frame.
        EXPECT_EQ(combo->isVisibleTo(frame.get()), c.calendarID == kLunarCalendarID);
    }
    // The last case leaves the option off, so it is turned on again before the fixture is taken
    // down.
    calendars_.Options.AllowUseAllCalendars = true;
}

// Numbers typed into the amount are taken as typed, not completed from the list.
TEST_F(RecurrenceFrameTest, ATypedAmountIsTakenAsTyped)
{
    const auto rule = Rule();
    Show(*rule);
    // The typed 1 stands for one minute only while the unit is minutes, hence a precondition of
    // the test.
    ASSERT_EQ(frame->cbDurationTimeUnit->currentData().toInt(), TEventTaskUtils::tuMinutes);
    frame->cbDurationTimeAmount->setFocus();
    frame->cbDurationTimeAmount->lineEdit()->selectAll();
    // Typed without TypeInto(), because the text has to be seen before Return: a completion to a
    // longer entry beginning with 1 would show here.
    QTest::keyClicks(frame->cbDurationTimeAmount->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(frame->cbDurationTimeAmount->currentText(), QStringLiteral("1"));
    QTest::keyClick(frame->cbDurationTimeAmount->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(frame->Edited().GetDuration(), 1);
}

// Keys other than digits are dropped as they are typed, so "4x5 y" leaves 45. Text set by code
// goes round that filter, and the test then expects validation to catch it.
TEST_F(RecurrenceFrameTest, TheDurationAmountTakesDigitsOnly)
{
    Show(*Rule());
    TypeInto(frame->cbDurationTimeAmount->lineEdit(), QStringLiteral("4x5 y"));
    EXPECT_EQ(frame->cbDurationTimeAmount->currentText(), QStringLiteral("45"));
    EXPECT_EQ(frame->Edited().GetDuration(), 45);
    // 09:00 is 540 minutes into the day; with 45 more that is 585, and 585 / 1440 gives the
    // fraction of the day for 09:45.
    EXPECT_EQ(frame->cbEndTime->currentText(), TDateUtils::FormatShortTime((9 * 60 + 45) / 1440.0));

    // Text that comes past the keys is still told when the rule is checked.
    frame->cbDurationTimeAmount->setEditText(QStringLiteral("ten"));
    TqrPrompter::TScript script;
    // The answer is queued before validating, as the message is asked inside ValidateRecurrence(),
    // which then ends with EAbort.
    script.NextAnswer(TqrAnswer::Ok);
    EXPECT_THROW(frame->ValidateRecurrence(), EAbort);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked().front().text,
        Format(TKoRSStore::GetInstance()->GetInvalidDurationTimeAmountFmt(), {0, 32767}));
}

// Spoils one control per case and expects silence at first, then exactly one message when the rule
// is validated, followed by EAbort.
TEST_F(RecurrenceFrameTest, BadInputIsReportedOnlyWhenValidated)
{
    struct Case {
        const char* name;
        std::function<void(TRecurrenceSettingFrame&)> spoil;
        QString message;
    };
    // The expected messages come from the program's own text store, so the comparison holds in
    // whichever language is loaded.
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    // cbWeekdays[0] is the box of Monday, the rule's single day, so one click on it leaves the set
    // of days empty.
    const Case cases[] = {
        {"letters in the frequency",
            [](TRecurrenceSettingFrame& f) { TypeInto(f.edtWeeklyFrequency, QStringLiteral("x")); },
            Format(texts.GetInvalidRecurrenceFrequencyFmt(), {1, 32767})},
        {"no weekday", [](TRecurrenceSettingFrame& f) { f.cbWeekdays[0]->click(); },
            texts.GetInvalidRecurrenceInfo()},
        {"a count of 0 when ending after it",
            [](TRecurrenceSettingFrame& f) {
                // The range is switched first, so that the 0 typed next is the count the rule
                // would end by.
                f.rbEndByTimes->click();
                TypeInto(f.edtEndByTimes, QStringLiteral("0"));
            },
            Format(texts.GetInvalidRecurrenceTimesFmt(), {1, 32767})},
        {"a duration above the limit",
            [](TRecurrenceSettingFrame& f) {
                // 40000 consists of digits and so passes the typing filter; the upper limit of
                // 32767 is left to validation.
                TypeInto(f.cbDurationTimeAmount->lineEdit(), QStringLiteral("40000"));
            },
            Format(texts.GetInvalidDurationTimeAmountFmt(), {0, 32767})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(*Rule());
        {
            // Closed with its block before the answering script below is made, so the two never
            // overlap.
            TqrPrompter::TScript quiet;
            c.spoil(*frame);
            EXPECT_TRUE(quiet.Asked().empty());
        }
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        EXPECT_THROW(frame->ValidateRecurrence(), EAbort);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked().front().text, c.message);
        // Unchecking the only weekday leaves the start where it was.
        EXPECT_DOUBLE_EQ(frame->edtStartDate->Date(), Date(2026, 3, 9));
    }
}

// The limit of 32767 applies to a count the user ends by, not to one that merely follows from an
// end date. Such a rule has to pass validation and keep its date.
TEST_F(RecurrenceFrameTest, AnEndDateFarAwayCanBeSavedThoughItsCountPassesTheLimit)
{
    auto rule = Rule();
    rule->SetRecurrenceType(rtDaily);
    rule->SetDailySubPattern(dspEveryNDays);
    rule->SetRangeType(rrtEndByDate);
    rule->SetRangeEndDate(Date(2026, 3, 9));
    Show(*rule);
    // 2026-03-09 .. 2126-03-09 holds more than 32767 days.
    frame->edtEndDate->SetDate(Date(2126, 3, 9));
    // The field shows the true count: 100 years with 24 leap days are 36524 days, and with both
    // ends counted 36525 daily occurrences.
    EXPECT_GT(frame->edtEndByTimes->text().toLongLong(), 32767);
    TqrPrompter::TScript script;
    EXPECT_NO_THROW(frame->ValidateRecurrence());
    EXPECT_TRUE(script.Asked().empty());
    TRecurrenceInfo target(rule.get());
    EXPECT_TRUE(frame->SaveRecurrence(target, nullptr));
    EXPECT_DOUBLE_EQ(target.GetRangeEndDate(), Date(2126, 3, 9));
    EXPECT_EQ(target.GetRangeType(), rrtEndByDate);
    // The stored count is cut to the limit, which does no harm to the rule because its range type
    // still makes the date decide.
    EXPECT_EQ(target.GetOccurrences(), 32767);
}

// Sends the cases to a dateutil script in one run, then types each count into the frame and
// compares the end date with the occurrence of that number in the script's answer.
TEST_F(RecurrenceFrameTest, TheEndAfterNOccurrencesMatchesDateutil)
{
    struct Case {
        quint8 type;
        int frequency;
        TWeekDaySet days;
        TDateTime start;
        int count;
    };
    // A set of 0 belongs to the daily cases, which use no weekdays. The case starting on Sunday 15
    // March tests the week's border: with Monday as first day that Sunday closes its week, so a
    // rule of every third week goes on from Monday 30 March.
    const Case cases[] = {
        {rtDaily, 1, 0, Date(2026, 3, 9), 1},
        {rtDaily, 3, 0, Date(2026, 3, 9), 10},
        {rtDaily, 7, 0, Date(2024, 2, 27), 40},
        {rtWeekly, 1, Weekdays({1}), Date(2026, 3, 9), 10},
        {rtWeekly, 2, Weekdays({2, 4, 6}), Date(2026, 3, 10), 25},
        {rtWeekly, 3, Weekdays({1, 7}), Date(2026, 3, 15), 17},
        {rtWeekly, 1, Weekdays({1, 2, 3, 4, 5, 6, 7}), Date(2026, 12, 28), 9},
    };
    QByteArray input;
    for (const Case& c : cases) {
        QString digits;
        // Turns the bit set back into digits, so Tuesday, Thursday and Saturday become "246". An
        // empty set is sent as "-", which keeps the number of space-separated fields the same on
        // each line.
        for (int day = 1; day <= 7; ++day)
            if (c.days & (1 << day))
                digits += QString::number(day);
        // The last field ends the search 3 * 366 = 1098 days after the start. The longest case, 40
        // occurrences 7 days apart, needs 39 * 7 = 273 of them.
        input += QStringLiteral("%1 %2 %3 1 %4 %5\n")
                     .arg(c.type == rtDaily ? QStringLiteral("DAILY") : QStringLiteral("WEEKLY"))
                     .arg(c.frequency)
                     .arg(digits.isEmpty() ? QStringLiteral("-") : digits)
                     .arg(static_cast<int>(c.start))
                     .arg(static_cast<int>(c.start) + 3 * 366)
                     .toUtf8();
    }
    const QStringList reference = RunPythonReference(QStringLiteral("recurrence/dateutil_rrule.py"), input);
    // Answers are matched to cases by position, so a missing or extra line has to stop the test
    // here.
    ASSERT_EQ(reference.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        auto rule = Rule();
        rule->SetRecurrenceType(c.type);
        rule->SetDailySubPattern(dspEveryNDays);
        rule->SetFrequency(c.frequency);
        rule->SetWeeklyDays(c.days);
        rule->SetRangeStartDate(c.start);
        Show(*rule);
        // Ending by count is chosen before the number is typed, so that the end date follows from
        // the count.
        frame->rbEndByTimes->click();
        TypeInto(frame->edtEndByTimes, QString::number(c.count));
        const QStringList days = reference.at(static_cast<qsizetype>(i)).split(QLatin1Char(' '));
        // Guards the index below, which would run past the list if the script found fewer dates.
        ASSERT_GE(days.size(), c.count);
        // The start is occurrence 1, so occurrence n is at index n - 1. Every third day from 9
        // March, 10 times, ends 9 * 3 = 27 days later, on 5 April.
        EXPECT_DOUBLE_EQ(frame->edtEndDate->Date(), days.at(c.count - 1).toDouble());
        EXPECT_EQ(frame->Edited().GetRangeEndDate(), days.at(c.count - 1).toDouble());
    }
}

// Goes through the five patterns in one frame, saving a picture of each, so a panel left over from
// the pattern before would show in the next picture.
TEST_F(RecurrenceFrameTest, EveryPatternShowsItsPanel)
{
    // Pointers to members name the buttons without a frame, so the table can be written before
    // Show() makes one.
    const struct {
        QRadioButton* TRecurrenceSettingFrame::*radio;
        const char* file;
    } patterns[] = {
        {&TRecurrenceSettingFrame::rbDaily, "recurrence-daily.png"},
        {&TRecurrenceSettingFrame::rbWeekly, "recurrence-weekly.png"},
        {&TRecurrenceSettingFrame::rbMonthly, "recurrence-monthly.png"},
        {&TRecurrenceSettingFrame::rbAnnually, "recurrence-yearly.png"},
        {&TRecurrenceSettingFrame::rbRegular, "recurrence-regular.png"},
    };
    Show(*Rule());
    for (const auto& pattern : patterns) {
        QRadioButton* radio = frame.get()->*pattern.radio;
        ASSERT_TRUE(radio->isVisible()) << pattern.file;
        ClickRadio(radio);
        EXPECT_TRUE(radio->isChecked()) << pattern.file;
        EXPECT_TRUE(SavedScreenshot(*frame, QStringLiteral("eventeditor/") + QLatin1String(pattern.file)));
    }
    // The monthly and yearly captions name the start day: 9 March 2026, the second Monday.
    EXPECT_FALSE(frame->rbAnnualSubPatterns[0]->text().isEmpty());
    // The start is a Monday, hence a workday, so the caption for the nth workday is offered and
    // the one for non-working days is not. isHidden() reads the button's own state; isVisible()
    // would be false for both, since the last pattern clicked was another one.
    EXPECT_FALSE(frame->rbAnnualSubPatterns[mspNthWorkday]->isHidden());
    EXPECT_TRUE(frame->rbAnnualSubPatterns[mspNthNonWorkday]->isHidden());
}

// Uses a frame of its own in task mode instead of Show(), which is tied to events. Choosing
// recurrence on completion while the rule ends by date must disable that ending and move the
// choice to no end.
TEST_F(RecurrenceFrameTest, ATaskRuleOnCompletionCannotEndByDate)
{
    auto rule = Rule();
    rule->SetRangeType(rrtEndByDate);
    TTaskRecurrenceInfo task(rule.get());
    TRecurrenceSettingFrame taskFrame;
    taskFrame.SetEditMode(TRecurrenceSettingFrame::TEditMode::Task);
    // The task's rule is passed twice: as the rule to load and as the source of what only tasks
    // have.
    taskFrame.LoadRecurrence(task, &task);
    taskFrame.show();
    // A task has no appointment time, so that group stays hidden although the frame is shown.
    EXPECT_FALSE(taskFrame.gbAppointmentTime->isVisible());
    EXPECT_TRUE(taskFrame.rbEndByDate->isChecked());
    ClickRadio(taskFrame.rbOnCompletionTime);
    EXPECT_FALSE(taskFrame.rbEndByDate->isEnabled());
    EXPECT_TRUE(taskFrame.rbNoEndDate->isChecked());
    TTaskRecurrenceInfo target(rule.get());
    EXPECT_TRUE(taskFrame.SaveRecurrence(target, &target));
    EXPECT_TRUE(target.GetRecurrenceOnCompletionTime());
}

} // namespace
} // namespace morvallin::test
