/*
 * Works the event editor the way a user does and checks what it shows, what it stores and how its
 * fields act on one another. Tests open the editor on a stored event, on one occurrence of a
 * series or on a new event filled by a preset, then type, click, save and compare with the record
 * loaded anew. Covered are whole-day ends, missing dates, reminders, the recurrence page,
 * occurrence mode and recent places. A test that reopens a record or loops over cases frees its
 * editor first, without the question about changes.
 */
#include "CalendarPageFixture.h"
#include "EditorInput.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "Screenshot.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrDataChecker.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "editors/EditInfoFormRegistry.h"
#include "editors/MRUItemsManager.h"
#include "editors/RecurrenceSettingFram.h"
#include "events/EventItem.h"
#include "events/EventTaskUtils.h"
#include "page/CalendarFrm.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace morvallin::test
{
namespace
{

// Bit 2 of the weekday set, so the value is 4.
constexpr TWeekDaySet Tuesday = 1 << 2;

class EventEditorTest : public CalendarPageFixture
{
protected:
    void SetUp() override
    {
        CalendarPageFixture::SetUp();
        RegisterEventEditor();
    }
    // Editors that a test left open are freed here, before their class is unregistered and the
    // base fixture takes its data away.
    void TearDown() override
    {
        TEditInfoFormRegistry::GetInstance().FreeAll();
        QCoreApplication::processEvents();
        TEditInfoBaseForm::UnregisterEditFormClass(TEvent::ClassType());
        CalendarPageFixture::TearDown();
    }

    // A valid key, the start of an occurrence, opens that occurrence alone; without one the whole
    // record is opened. The fixed size keeps the layout and the screenshots alike.
    static TEditEventForm* Open(int id, const QVariant& key = {})
    {
        TEditInfoBaseForm* editor = key.isValid()
            ? TEditInfoBaseForm::EditOccurrence(nullptr, TEvent::ClassType(), id, key, NullInteger)
            : TEditInfoBaseForm::EditRecord(nullptr, TEvent::ClassType(), id, NullInteger);
        auto* form = qobject_cast<TEditEventForm*>(editor);
        EXPECT_NE(form, nullptr);
        // EXPECT does not stop the function, so a null form is passed on for the caller's ASSERT
        // to catch.
        if (form != nullptr)
            form->resize(700, 600);
        return form;
    }

    // The preset fills the new record's fields, so that a test can start from given times. Its
    // cast to TEvent& throws if the record is of another class.
    static TEditEventForm* NewEditor(const TEditInfoBaseForm::TNewRecordHandler& preset)
    {
        auto* form = qobject_cast<TEditEventForm*>(
            TEditInfoBaseForm::NewRecord(nullptr, TEvent::ClassType(), NullInteger, preset));
        EXPECT_NE(form, nullptr);
        return form;
    }
};

TEST_F(EventEditorTest, TheCalendarPageOpensTheEditorForNewAndStoredEvents)
{
    const auto single = SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Dentist"));
    TCalendarForm page;
    page.resize(1000, 700);
    page.show();
    page.ShowView(cvkDay, 0, NullDate, Date(2026, 3, 11));
    EXPECT_TRUE(page.actNewEvent->isVisible());
    page.actNewEvent->trigger();
    const auto editors = TEditInfoFormRegistry::GetInstance().Forms();
    // Exactly one editor is registered, so the first is the one the action made; it holds a record
    // not yet stored.
    ASSERT_EQ(editors.size(), 1);
    auto* created = qobject_cast<TEditEventForm*>(editors.first());
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->IsNewRecord());

    // Opened while the new event's editor is still there: the stored record must get a form
    // showing its own data.
    TEditEventForm* opened = Open(single->GetID());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->edtContent->text(), QStringLiteral("Dentist"));
    EXPECT_DOUBLE_EQ(opened->edtStartDate->Date(), Date(2026, 3, 11));
    EXPECT_EQ(opened->cbStartTime->currentText(), TDateUtils::FormatShortTime(9.0 / 24));
}

// Before 30 December 1899 a stored time of day follows the minus sign; the typed day and times stay as
// typed on the screen, in the file and when the event is opened again.
TEST_F(EventEditorTest, AnEventBeforeDayZeroKeepsItsTypedDayAndTimes)
{
    TCalendarForm page;
    page.resize(1000, 700);
    page.show();
    page.ShowView(cvkDay, 0, NullDate, Date(2026, 3, 11));
    page.actNewEvent->trigger();
    const auto editors = TEditInfoFormRegistry::GetInstance().Forms();
    ASSERT_EQ(editors.size(), 1);
    auto* editor = qobject_cast<TEditEventForm*>(editors.first());
    ASSERT_NE(editor, nullptr);
    editor->show();
    const QDate day(1800, 1, 1);
    // Types the date in the edit's own locale and format, since it is read back that way, and
    // leaves with Tab so that the value is taken.
    const auto typeDate = [editor](TqrDateEdit* edit, const QDate& date) {
        QDateEdit* typed = edit->DateEditor();
        QApplication::setActiveWindow(editor);
        typed->setFocus();
        QTest::keyClicks(typed, typed->locale().toString(date, typed->displayFormat()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    };
    const QString nine = TDateUtils::FormatShortTime(9.0 / 24);
    const QString ten = TDateUtils::FormatShortTime(10.0 / 24);
    TypeInto(editor->edtContent, QStringLiteral("Coronation"));
    // The start goes in before the end. A changed start takes the end along to keep the duration,
    // so an end typed earlier would be moved again.
    typeDate(editor->edtStartDate, day);
    TypeInto(editor->cbStartTime->lineEdit(), nine);
    typeDate(editor->edtEndDate, day);
    TypeInto(editor->cbEndTime->lineEdit(), ten);
    // Compares what stands on the screen, day and time together, as text, so that a failure prints
    // both readably. It serves the typed editor and the reopened one alike.
    const auto expectShown = [&](TEditEventForm& shown) {
        const auto text = [](TqrDateEdit* edit, QComboBox* time) {
            return (TDateUtils::ToQDate(edit->Date()).toString(Qt::ISODate) + QLatin1Char(' ')
                + time->currentText())
                .toStdString();
        };
        EXPECT_EQ(text(shown.edtStartDate, shown.cbStartTime), "1800-01-01 " + nine.toStdString());
        EXPECT_EQ(text(shown.edtEndDate, shown.cbEndTime), "1800-01-01 " + ten.toStdString());
    };
    expectShown(*editor);
    EXPECT_TRUE(SavedScreenshot(*editor, QStringLiteral("eventeditor/before-day-zero.png")));
    Save(*editor);
    // The ID exists only once the event is saved, and is read while the editor still holds the
    // record.
    const int id = editor->Record()->GetID();
    editor->FreeWithoutQuery();
    const auto stored = Reload(id);
    // Adding 9.0 / 24 to the date would be wrong here. The day is -36522, and 9:00 on it is
    // -36522.375; plain addition gives -36521.625, which reads as 15:00 on the day after.
    EXPECT_EQ(stored->GetStartTime(), TDateUtils::FromQDateAndTime(day, QTime(9, 0)));
    EXPECT_EQ(stored->GetEndTime(), TDateUtils::FromQDateAndTime(day, QTime(10, 0)));
    TEditEventForm* reopened = Open(id);
    ASSERT_NE(reopened, nullptr);
    expectShown(*reopened);
    reopened->FreeWithoutQuery();
}

TEST_F(EventEditorTest, WholeDayEventsStoreTheMidnightAfterTheirLastDay)
{
    // The editor shows the last day the event covers, the record stores the midnight that ends it:
    // 7 March on the screen is 8 March, 0:00, in the file.
    const struct {
        const char* name;
        TDateTime lastDay;
        TDateTime storedEnd;
    } cases[] = {
        {"5 to 7 March", Date(2026, 3, 7), Date(2026, 3, 8)},
        {"one day", Date(2026, 3, 5), Date(2026, 3, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEditEventForm* editor = NewEditor([](TInfoObject& record) {
            auto& event = dynamic_cast<TEvent&>(record);
            event.SetContent(QStringLiteral("Fair"));
            event.SetStartTime(At(2026, 3, 5, 9));
            event.SetEndTime(At(2026, 3, 5, 9, 30));
        });
        ASSERT_NE(editor, nullptr);
        // The flag is set before the end date, so that the date is taken as a last day and not as
        // a day with a time.
        Click(editor->cbWholeDayFlag);
        EXPECT_FALSE(editor->cbStartTime->isVisible());
        editor->edtEndDate->SetDate(c.lastDay);
        Save(*editor);
        const int id = editor->Record()->GetID();
        const auto stored = Reload(id);
        EXPECT_DOUBLE_EQ(stored->GetStartTime(), Date(2026, 3, 5));
        EXPECT_DOUBLE_EQ(stored->GetEndTime(), c.storedEnd);
        EXPECT_TRUE(stored->GetWholeDayFlag());
        editor->FreeWithoutQuery();
        TEditEventForm* reopened = Open(id);
        ASSERT_NE(reopened, nullptr);
        // Opening takes the day off again. If only one direction did so, the event would grow or
        // shrink by a day with each save.
        EXPECT_DOUBLE_EQ(reopened->edtEndDate->Date(), c.lastDay);
        reopened->FreeWithoutQuery();
    }
}

TEST_F(EventEditorTest, AnErrorOnTheStartOrEndFocusesItsDateEdit)
{
    TEditEventForm* editor = NewEditor([](TInfoObject& record) {
        auto& event = dynamic_cast<TEvent&>(record);
        event.SetContent(QStringLiteral("Fair"));
        event.SetStartTime(At(2026, 3, 5, 9));
        event.SetEndTime(At(2026, 3, 5, 9, 30));
    });
    ASSERT_NE(editor, nullptr);
    // The start is spread over a date edit and a time box. An error reported on C_StartTime has to
    // lead to the date edit, and C_EndTime likewise to the end's.
    EXPECT_EQ(
        TqrDataChecker::FindControl(*editor, QStringLiteral("C_StartTime"), QString()), editor->edtStartDate);
    EXPECT_EQ(
        TqrDataChecker::FindControl(*editor, QStringLiteral("C_EndTime"), QString()), editor->edtEndDate);
    // Bound controls are still found by their binding.
    EXPECT_NE(TqrDataChecker::FindControl(*editor, QStringLiteral("C_Content"), QString()), nullptr);
}

// A start or end the event lacks shows as a blank date, not as the day the editor was made on.
TEST_F(EventEditorTest, AStartOrEndTheEventLacksShowsBlank)
{
    // Each side is left out once and then both, since a blank on one side must not empty or fill
    // the other.
    const struct {
        const char* name;
        TDateTime start;
        TDateTime end;
    } cases[] = {
        {"no start", NullDate, At(2026, 3, 5, 9, 30)},
        {"no end", At(2026, 3, 5, 9), NullDate},
        {"neither", NullDate, NullDate},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEditEventForm* editor = NewEditor([&c](TInfoObject& record) {
            auto& event = dynamic_cast<TEvent&>(record);
            event.SetContent(QStringLiteral("Fair"));
            event.SetStartTime(c.start);
            event.SetEndTime(c.end);
        });
        ASSERT_NE(editor, nullptr);
        editor->show();
        // Pairs each side's two controls with the time the preset gave, so that one loop checks
        // both.
        const struct {
            TqrDateEdit* edit;
            QComboBox* time;
            TDateTime held;
        } sides[] = {{editor->edtStartDate, editor->cbStartTime, c.start},
            {editor->edtEndDate, editor->cbEndTime, c.end}};
        for (const auto& side : sides) {
            SCOPED_TRACE(side.edit->objectName().toStdString());
            const bool empty = TDateUtils::IsNullDate(side.held);
            EXPECT_EQ(side.edit->IsDateEmpty(), empty);
            // The flag alone is not enough, as the edit could report empty and still display a
            // day. Trimming lets a text of mere spaces count as blank.
            EXPECT_EQ(side.edit->DateEditor()->text().trimmed().isEmpty(), empty)
                << side.edit->DateEditor()->text().toStdString();
            EXPECT_EQ(side.time->currentText().isEmpty(), empty);
        }
        // Spaces become hyphens for the file name: "no start" is saved as without-no-start.png.
        EXPECT_TRUE(SavedScreenshot(*editor,
            QStringLiteral("eventeditor/without-%1.png")
                .arg(QString::fromLatin1(c.name).replace(u' ', u'-'))));
        editor->FreeWithoutQuery();
    }
}

TEST_F(EventEditorTest, TheReminderFollowsTheWholeDayFlagAndLargerUnits)
{
    const auto single = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Call"));
    TEditEventForm* editor = Open(single->GetID());
    ASSERT_NE(editor, nullptr);
    auto& event = *editor->Event();
    // A click toggles, so it is made only when the reminder is off.
    if (!editor->cbRemindFlag->isChecked())
        Click(editor->cbRemindFlag);
    // Goes to hours and back, since choosing the index that is already current would signal no
    // change. Coming to minutes sets their default of 30. The units' data are 0 for minutes, 1 for
    // hours and 2 for days.
    editor->cbRemindBeforeTimeUnit->setCurrentIndex(editor->cbRemindBeforeTimeUnit->findData(1));
    editor->cbRemindBeforeTimeUnit->setCurrentIndex(editor->cbRemindBeforeTimeUnit->findData(0));
    EXPECT_EQ(event.GetRemindBeforeMinutes(), 30);

    Click(editor->cbWholeDayFlag);
    // A whole-day event gets a lead of one day, 1440 minutes, shown in days; the 2 typed next
    // therefore means 2880.
    EXPECT_EQ(event.GetRemindBeforeMinutes(), 1440);
    EXPECT_EQ(editor->cbRemindBeforeTimeUnit->currentData().toInt(), 2);
    editor->cbRemindBeforeTimeAmount->setFocus();
    TypeInto(editor->cbRemindBeforeTimeAmount->lineEdit(), QStringLiteral("2"));
    EXPECT_EQ(event.GetRemindBeforeMinutes(), 2880);
    Click(editor->cbWholeDayFlag);
    // Without the flag the lead returns to 30 minutes, and the days typed in between are not
    // carried over.
    EXPECT_EQ(event.GetRemindBeforeMinutes(), 30);

    // 120 typed as minutes is a round number of hours, so the fields change to 2 hours while the
    // stored lead remains 120.
    TypeInto(editor->cbRemindBeforeTimeAmount->lineEdit(), QStringLiteral("120"));
    EXPECT_EQ(event.GetRemindBeforeMinutes(), 120);
    EXPECT_EQ(editor->cbRemindBeforeTimeAmount->currentText(), QStringLiteral("2"));
    EXPECT_EQ(editor->cbRemindBeforeTimeUnit->currentData().toInt(), 1);
}

// "1" typed into Remind before stays one minute: the list's "10" does not complete it.
TEST_F(EventEditorTest, ATypedLeadTimeIsTakenAsTyped)
{
    const auto single = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Call"));
    TEditEventForm* editor = Open(single->GetID());
    ASSERT_NE(editor, nullptr);
    editor->show();
    if (!editor->cbRemindFlag->isChecked())
        Click(editor->cbRemindFlag);
    // With the unit at minutes, the amount typed next equals the minutes stored.
    editor->cbRemindBeforeTimeUnit->setCurrentIndex(editor->cbRemindBeforeTimeUnit->findData(0));
    TypeInto(editor->cbRemindBeforeTimeAmount->lineEdit(), QStringLiteral("1"));
    EXPECT_EQ(editor->cbRemindBeforeTimeAmount->currentText(), QStringLiteral("1"));
    EXPECT_EQ(editor->Event()->GetRemindBeforeMinutes(), 1);
}

TEST_F(EventEditorTest, MovingTheStartKeepsTheDurationAndAnEarlyEndPullsTheStart)
{
    const auto single = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10, 30), QStringLiteral("Review"));
    TEditEventForm* editor = Open(single->GetID());
    ASSERT_NE(editor, nullptr);
    auto& event = *editor->Event();
    // Only the day moves: 9:00 stays, and the end follows to 14 March, 10:30, keeping the 90
    // minutes.
    editor->edtStartDate->SetDate(Date(2026, 3, 14));
    EXPECT_DOUBLE_EQ(event.GetStartTime(), At(2026, 3, 14, 9));
    EXPECT_DOUBLE_EQ(event.GetEndTime(), At(2026, 3, 14, 10, 30));
    EXPECT_DOUBLE_EQ(editor->edtEndDate->Date(), Date(2026, 3, 14));
    // The end would fall on 13 March, 10:30, before the start on the 14th at 9:00. The start is
    // pulled to that same moment, so its time of day changes as well as its day.
    editor->edtEndDate->SetDate(Date(2026, 3, 13));
    EXPECT_DOUBLE_EQ(event.GetStartTime(), At(2026, 3, 13, 10, 30));
    EXPECT_DOUBLE_EQ(editor->edtStartDate->Date(), Date(2026, 3, 13));
}

TEST_F(EventEditorTest, TurningTheRecurrenceOffTakesTheFirstOccurrence)
{
    const auto weekly = SavedWeekly(At(2026, 3, 10, 14), 90, Tuesday);
    TEditEventForm* editor = Open(weekly->GetID());
    ASSERT_NE(editor, nullptr);
    // A series shows its recurrence in place of the start and end fields; the two panels take
    // turns.
    EXPECT_TRUE(editor->pnlRecurrenceInfo->isVisibleTo(editor));
    EXPECT_FALSE(editor->pnlTimeInfo->isVisibleTo(editor));
    // The Recurrence page is opened before its frame is asked for, and the check stops the test if
    // there is none.
    editor->pcMain->setCurrentWidget(editor->tsRecurrence);
    ASSERT_NE(editor->ExistingRecurrenceFrame(), nullptr);
    TRecurrenceSettingFrame& frame = *editor->ExistingRecurrenceFrame();
    // A start on a Thursday makes the rule weekly on Thursdays.
    frame.edtStartDate->SetDate(Date(2026, 3, 19));
    // 19 March 2026 is a Thursday, ISO day 4. The comparison also demands that Tuesday, the rule's
    // old day, has been cleared.
    for (QCheckBox* box : frame.cbWeekdays)
        EXPECT_EQ(box->isChecked(), box->property("weekday").toInt() == 4) << box->text().toStdString();
    Click(editor->cbRecurrenceFlag);
    editor->pcMain->setCurrentWidget(editor->tsGeneral);
    Save(*editor);
    const auto stored = Reload(weekly->GetID());
    EXPECT_FALSE(stored->IsRecurring());
    // The single event takes the first occurrence of the rule as it was changed, 19 March, with
    // the series' 14:00 and 90 minutes, and not the stored start of 10 March.
    EXPECT_DOUBLE_EQ(stored->GetStartTime(), At(2026, 3, 19, 14));
    EXPECT_DOUBLE_EQ(stored->GetEndTime(), At(2026, 3, 19, 15, 30));
}

// At an end from outside no box is shown: a record the editor's checks refuse beyond the record's own is
// answered with the reason that box would have told, and stays as it was stored.
TEST_F(EventEditorTest, ARecurrenceRefusedAtAnEndFromOutsideCarriesItsReason)
{
    const auto weekly = SavedWeekly(At(2026, 3, 10, 14), 90, Tuesday);
    TEditEventForm* editor = Open(weekly->GetID());
    ASSERT_NE(editor, nullptr);
    TypeInto(editor->edtContent, QStringLiteral("Changed weekly"));
    editor->pcMain->setCurrentWidget(editor->tsRecurrence);
    ASSERT_NE(editor->ExistingRecurrenceFrame(), nullptr);
    // With every weekday cleared the weekly rule has no day left to fall on, which is what the
    // editor refuses.
    for (QCheckBox* weekday : editor->ExistingRecurrenceFrame()->cbWeekdays)
        if (weekday->isChecked())
            Click(weekday);

    // An empty result would mean the record was saved. A refusal brings the title of the record as
    // edited, along with the reason.
    const std::optional<TRecordNotSaved> refused = editor->SaveWithoutUser({});
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->Title, QStringLiteral("Changed weekly"));
    EXPECT_EQ(refused->Reason, TKoRSStore::GetInstance()->GetInvalidRecurrenceInfo());
    // "Weekly" is the subject the series was saved with, so the changed one has not reached the
    // store.
    EXPECT_EQ(Reload(weekly->GetID())->GetContent(), QStringLiteral("Weekly"));
}

// Weekdays chosen on the Recurrence page move the series' start forward to its first occurrence, never
// back before the start the user had, whatever day the weeks begin on.
TEST_F(EventEditorTest, ChosenWeekdaysMoveTheSeriesStartOnlyForward)
{
    const TDateTime thursday = Date(2026, 12, 17);
    // The new event starts on Thursday 17 December 2026. Monday and Wednesday give Monday the
    // 21st, and Tuesday and Sunday give Sunday the 20th, also where that Sunday begins a new week
    // and a two-week step could have skipped it. When Thursday is among the days, the start stays
    // put.
    const struct {
        const char* name;
        int frequency;
        std::vector<int> weekdays; // ISO: 1 Monday ... 7 Sunday
        int firstDayOfWeek;
        TDateTime expectedStart;
    } cases[] = {
        {"weekly on Monday, Wednesday", 1, {1, 3}, 1, Date(2026, 12, 21)},
        {"every 2 weeks on Monday, Wednesday", 2, {1, 3}, 1, Date(2026, 12, 21)},
        {"every 2 weeks on Monday, Wednesday, weeks from Sunday", 2, {1, 3}, 7, Date(2026, 12, 21)},
        {"every 2 weeks on Tuesday, Sunday", 2, {2, 7}, 1, Date(2026, 12, 20)},
        {"every 2 weeks on Tuesday, Sunday, weeks from Sunday", 2, {2, 7}, 7, Date(2026, 12, 20)},
        {"weekly on Monday, Thursday", 1, {1, 4}, 1, thursday},
        {"every 2 weeks on Monday, Thursday, weeks from Sunday", 2, {1, 4}, 7, thursday},
    };
    // The program's rules and its editor read the first day of the week from the same setting.
    TOptions& options = *TOptions::GetInstance();
    const int firstDayOfWeek = options.GetFirstDayOfWeek();
    // The setting is shared with other tests; the guard puts it back even when an ASSERT leaves
    // the loop early.
    const auto restore = qScopeGuard([&] { options.SetFirstDayOfWeek(firstDayOfWeek); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        options.SetFirstDayOfWeek(c.firstDayOfWeek);
        calendars_.Options.FirstDayOfWeek = c.firstDayOfWeek;
        TEditEventForm* editor = NewEditor([&](TInfoObject& record) {
            auto& event = dynamic_cast<TEvent&>(record);
            event.SetContent(QStringLiteral("Training"));
            event.SetStartTime(thursday + 9.0 / 24);
            event.SetEndTime(thursday + 10.0 / 24);
        });
        ASSERT_NE(editor, nullptr);
        editor->resize(700, 600);
        editor->show();
        // The flag is set before the Recurrence page is opened, so that its frame has a rule to
        // show.
        Click(editor->cbRecurrenceFlag);
        editor->pcMain->setCurrentWidget(editor->tsRecurrence);
        ASSERT_NE(editor->ExistingRecurrenceFrame(), nullptr);
        TRecurrenceSettingFrame& frame = *editor->ExistingRecurrenceFrame();
        TypeInto(frame.edtWeeklyFrequency, QString::number(c.frequency));
        // As a user does: the days wanted first, then the start's own day off when it is not one of them.
        const auto wanted = [&c](const QCheckBox* box) {
            return std::find(c.weekdays.begin(), c.weekdays.end(), box->property("weekday").toInt())
                != c.weekdays.end();
        };
        // Two passes: the first checks the wanted days, the second clears the others. For Monday
        // and Wednesday, Thursday is cleared last, so the rule is not left without a day in
        // between. For Monday and Thursday the second pass finds nothing to clear.
        for (const bool checking : {true, false}) {
            for (QCheckBox* box : frame.cbWeekdays) {
                if (wanted(box) == checking && box->isChecked() != checking)
                    Click(box);
            }
        }
        // Checked on the page before the save and in the stored rule after it, so a start
        // corrected only while saving would fail.
        EXPECT_DOUBLE_EQ(frame.edtStartDate->Date(), c.expectedStart);
        editor->pcMain->setCurrentWidget(editor->tsGeneral);
        Save(*editor);
        const auto stored = Reload(editor->Record()->GetID());
        EXPECT_EQ(stored->GetRecurrenceInfo().GetFrequency(), c.frequency);
        EXPECT_DOUBLE_EQ(stored->GetRecurrenceInfo().GetRangeStartDate(), c.expectedStart);
        editor->FreeWithoutQuery();
    }
}

TEST_F(EventEditorTest, OneOccurrenceIsEditedAndDeletedAlone)
{
    const auto weekly = SavedWeekly(At(2026, 3, 10, 14), 60, Tuesday);
    const int id = weekly->GetID();
    // 17 March is the second Tuesday of the series; its start is the key that names the
    // occurrence.
    TEditEventForm* editor = Open(id, QVariant(At(2026, 3, 17, 14)));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->IsOccurrenceMode());
    // Recurrence, folders, contacts and categories belong to the series, so occurrence mode closes
    // the ways to change them.
    EXPECT_FALSE(editor->pcMain->isTabVisible(editor->pcMain->indexOf(editor->tsRecurrence)));
    EXPECT_FALSE(editor->fraContactsCategories->btnContacts->isEnabled());
    EXPECT_FALSE(editor->fraContactsCategories->btnFolders->isEnabled());
    for (const QAction* action :
        {editor->actEditCopyTo, editor->actEditFolder, editor->actEditContact, editor->actEditCategory})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(editor->pnlTimeInfo->isVisibleTo(editor));
    // Opening an occurrence must not count as a change, or closing it would ask for nothing's
    // sake.
    EXPECT_FALSE(editor->IsModified());

    TypeInto(editor->edtContent, QStringLiteral("Moved weekly"));
    Save(*editor);
    EXPECT_FALSE(editor->actEditCopyTo->isEnabled()) << "a save in occurrence mode keeps the series' links";
    // The new subject is kept in one special item for the 17th, while the series' own subject
    // stays as it was.
    EXPECT_EQ(Reload(id)->GetContent(), QStringLiteral("Weekly"));
    EXPECT_EQ(Reload(id)->GetSpecialItems().GetCount(), 1);

    // Only the importance changes: it belongs to the series and is saved as well.
    const int higher = editor->cbPriority->itemData(editor->cbPriority->currentIndex() + 1).toInt();
    editor->cbPriority->setFocus();
    QTest::keyClick(editor->cbPriority, Qt::Key_Down);
    EXPECT_TRUE(editor->IsModified());
    Save(*editor);
    // Read from the series itself, since an occurrence has no importance of its own.
    EXPECT_EQ(Reload(id)->GetPriority(), higher);

    // Prepared before the deletion, which asks for confirmation; AllAnswered shows that the
    // question did come.
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);
    editor->actFileDelete->trigger();
    EXPECT_TRUE(script.AllAnswered());
    const auto stored = Reload(id);
    // The special item made by the first save is gone, while the series keeps its subject and its
    // rule.
    EXPECT_EQ(stored->GetSpecialItems().GetCount(), 0);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Weekly"));
    EXPECT_TRUE(stored->IsRecurring());
}

TEST_F(EventEditorTest, ClosingKeepsEachRecentLocationOnceAndWhatAnotherWindowAdded)
{
    TMRUItemsManager::SaveLocations({QStringLiteral("Office")}, true);
    const auto single = SavedSingle(At(2026, 3, 11, 9), At(2026, 3, 11, 10), QStringLiteral("Dentist"));
    // A QPointer turns null when its object is deleted, which lets the test see below that the
    // editor has really gone.
    QPointer<TEditEventForm> editor = Open(single->GetID());
    ASSERT_NE(editor, nullptr);
    editor->show();
    // Saved by another window while this one is open.
    TMRUItemsManager::SaveLocations({QStringLiteral("Gym")}, false);
    editor->edtPlace->setFocus();
    QTest::keyClicks(editor->edtPlace, QStringLiteral("Office"));
    TqrPrompter::TScript script;
    // The typed place is an unsaved change, so Escape brings up a question. The answer No closes
    // the editor without storing the event, yet the place is still remembered.
    script.NextAnswer(TqrAnswer::No);
    QTest::keyClick(editor, Qt::Key_Escape);
    // No event loop runs in the test, so a deletion left for later is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editor.isNull());
    // "Office" was in the list already and must not appear twice. "Gym" was added after the editor
    // opened, so writing back the list as it was read at opening would lose it.
    EXPECT_EQ(
        TMRUItemsManager::LoadLocations(), QStringList({QStringLiteral("Office"), QStringLiteral("Gym")}));
}

// The end typed on the Recurrence page ends the occurrence at that time's first coming after the start
// while the span is a day at most: an end once typed before the start does not leave a day behind.
TEST_F(EventEditorTest, TheRecurrencePagesEndTimeSpansFromTheStartNotADayMore)
{
    // One entry typed into the end box, or into the start box when end is false. The times lie on
    // 30 December 1899, day zero, so their value is the time of day alone.
    struct Step {
        bool end;
        TDateTime time;
    };
    // From 9:30, an end of 8:00 means the next morning, 1350 minutes; 11:00 typed after that must
    // give 90, not 1530. From 23:30, 0:15 gives 45 minutes and 23:45 then gives 15. A span of 1500
    // minutes ends at 10:30 on the following day, so 12:00 is taken on that day and makes 1590.
    const struct {
        const char* name;
        TDateTime start;
        qint64 minutes;
        std::vector<Step> steps;
        qint64 expected;
    } cases[] = {
        {"the end before the start, then after it", At(2026, 3, 10, 9, 30), 60,
            {{true, At(1899, 12, 30, 8)}, {true, At(1899, 12, 30, 11)}}, 90},
        {"the end first, then the start earlier, then the end", At(2026, 3, 10, 9, 30), 60,
            {{true, At(1899, 12, 30, 9)}, {false, At(1899, 12, 30, 8)}, {true, At(1899, 12, 30, 9)}}, 60},
        {"the end at the start is a whole day", At(2026, 3, 10, 9, 30), 60, {{true, At(1899, 12, 30, 9, 30)}},
            1440},
        {"past midnight and back before it", At(2026, 3, 10, 23, 30), 60,
            {{true, At(1899, 12, 30, 0, 15)}, {true, At(1899, 12, 30, 23, 45)}}, 15},
        {"an all-day rule given an end time", At(2026, 3, 10), 1440, {{true, At(1899, 12, 30, 1)}}, 60},
        {"a span over a day keeps the day it ends on", At(2026, 3, 10, 9, 30), 1500,
            {{true, At(1899, 12, 30, 12)}}, 1590},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto weekly = SavedWeekly(c.start, c.minutes, Tuesday);
        TEditEventForm* editor = Open(weekly->GetID());
        ASSERT_NE(editor, nullptr);
        editor->show();
        QTabBar* tabs = editor->pcMain->tabBar();
        // The tab is clicked and not set from code, so the page is reached the way a user reaches
        // it.
        QTest::mouseClick(
            tabs, Qt::LeftButton, {}, tabs->tabRect(editor->pcMain->indexOf(editor->tsRecurrence)).center());
        ASSERT_NE(editor->ExistingRecurrenceFrame(), nullptr);
        TRecurrenceSettingFrame& frame = *editor->ExistingRecurrenceFrame();
        // Follows the start box through the steps, because the end expected below is counted from
        // the last start typed.
        TDateTime begin = TDateUtils::TimeOf(c.start);
        for (const Step& step : c.steps) {
            TypeInto((step.end ? frame.cbEndTime : frame.cbBeginTime)->lineEdit(),
                TDateUtils::FormatShortTime(step.time));
            if (!step.end)
                begin = step.time;
        }
        // The expected minutes are split into an amount and a unit, which is how the duration
        // boxes show them.
        const TTimeAmount shown = TEventTaskUtils::SplitRemindMinutes(c.expected);
        EXPECT_EQ(frame.cbDurationTimeAmount->currentText(), QString::number(shown.Amount));
        EXPECT_EQ(frame.cbDurationTimeUnit->currentData().toInt(), shown.Unit);
        // Only the time of day is shown, so a span past midnight reads like a short one: 9:30 plus
        // 1590 minutes shows as 12:00. The duration boxes above tell the two apart.
        EXPECT_EQ(frame.cbEndTime->currentText(),
            TDateUtils::FormatShortTime(TDateUtils::AddMinutes(begin, c.expected)));
        EXPECT_TRUE(SavedScreenshot(*editor, QStringLiteral("eventeditor/recurrence-typed-end.png")));
        QTest::mouseClick(
            tabs, Qt::LeftButton, {}, tabs->tabRect(editor->pcMain->indexOf(editor->tsGeneral)).center());
        Save(*editor);
        const auto stored = Reload(weekly->GetID());
        // The later time goes first. This shows that the length survives the change of page and
        // the save, and not just on the screen.
        EXPECT_EQ(TDateUtils::MinutesBetween(stored->GetEndTime(), stored->GetStartTime()), c.expected);
        editor->FreeWithoutQuery();
    }
}

TEST_F(EventEditorTest, EveryPageLooksRightInBothModes)
{
    const auto weekly = SavedWeekly(At(2026, 3, 10, 14), 60, Tuesday);
    TEditEventForm* series = Open(weekly->GetID());
    ASSERT_NE(series, nullptr);
    // The names follow the order of the editor's tabs, since the index picks both the tab and the
    // file name; a tab moved or added needs the same change here.
    const char* pages[] = {"general", "attachments", "recurrence", "comment"};
    for (int page = 0; page < 4; ++page) {
        series->pcMain->setCurrentIndex(page);
        EXPECT_TRUE(SavedScreenshot(
            *series, QStringLiteral("eventeditor/series-%1.png").arg(QLatin1String(pages[page]))));
    }
    series->FreeWithoutQuery();
    TEditEventForm* occurrence = Open(weekly->GetID(), QVariant(At(2026, 3, 17, 14)));
    ASSERT_NE(occurrence, nullptr);
    EXPECT_TRUE(SavedScreenshot(*occurrence, QStringLiteral("eventeditor/occurrence-general.png")));
    // 1 March lies before the fixture's clock, 10 March, so this editor opens with the overdue
    // notice in view.
    const auto single = SavedSingle(At(2026, 3, 1, 9), At(2026, 3, 1, 10), QStringLiteral("Past"));
    TEditEventForm* overdue = Open(single->GetID());
    ASSERT_NE(overdue, nullptr);
    EXPECT_TRUE(overdue->pnlOverdueInfo->isVisibleTo(overdue));
    EXPECT_TRUE(SavedScreenshot(*overdue, QStringLiteral("eventeditor/single-overdue.png")));
}

} // namespace
} // namespace morvallin::test
