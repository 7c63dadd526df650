/*
 * Drives TqrDateEdit and its data-bound form through real mouse clicks and key presses, in the
 * Gregorian and the lunar calendar. A Gregorian edit works through a QDateEdit with its own
 * buttons, a lunar one through a text field and a popup of year, month and day lists; switching
 * calendars replaces one editor with the other and keeps the date. A fixed clock decides what
 * today is, and a provider hands the edits the loaded calendars. The bound tests add a one-row
 * data set and watch values pass between control and fields in both directions.
 */
#include "controls/qrDateEdit.h"

#include "CalendarFixture.h"
#include "Clock.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Field.h"
#include "FieldDefs.h"
#include "RowStore.h"
#include "Screenshot.h"
#include "calendars/CalendarArithmetic.h"
#include "dialogs/qrPrompter.h"
#include "qrCalendarStore.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace
{

// The clock and calendars are declared before the form, so the widgets are destroyed first, while
// both still exist. The form owns the edit, which is why the raw pointer is not deleted here.
class DateEditTest : public ::testing::Test
{
protected:
    // Today is 20 May 2024 in all these tests; the expected dates of the Today button and of empty
    // fields rest on it.
    SettableClock clock {QDateTime(QDate(2024, 5, 20), QTime(9, 0))};
    LoadedCalendars calendars;
    QWidget form;
    TqrDateEdit* edit = new TqrDateEdit(&form);

    void SetUp() override
    {
        // The lambda holds this fixture's address, so TearDown has to replace the provider before
        // the fixture is gone.
        SetCalendarStoreProvider([this] { return static_cast<IqrCalendarStore*>(&calendars.Manager()); });
        form.resize(260, 60);
        form.show();
    }
    void TearDown() override { SetCalendarStoreProvider({}); }

    // ASSERT macros cannot be used in a function that returns a value, so a popup that failed to
    // open is reported here and returned as null. Callers that go on to use the popup check it
    // again with ASSERT_NE.
    TqrDateEditPopupControl* OpenPopup()
    {
        QTest::mouseClick(edit->findChild<QToolButton*>(QStringLiteral("btnDropDown")), Qt::LeftButton);
        TqrDateEditPopupControl* popup = edit->Popup();
        EXPECT_NE(popup, nullptr);
        EXPECT_TRUE(popup && popup->isVisible());
        return popup;
    }
    static QComboBox* List(TqrDateEditPopupControl* popup, const char* name)
    {
        return popup->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    // Selects by the item's data, such as 2023 or a month code, not by its position. A missing
    // value ends this helper alone; the calling test carries on with the list unchanged.
    static void Choose(QComboBox* list, int value)
    {
        const int index = list->findData(value);
        ASSERT_GE(index, 0) << value;
        list->setCurrentIndex(index);
    }
    static void Click(TqrDateEditPopupControl* popup, const char* button)
    {
        QTest::mouseClick(popup->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
};

TEST_F(DateEditTest, PickingALunarDateGivesItsGregorianDay)
{
    struct TCase {
        int Year, MonthCode, Day;
        QDate Gregorian;
    };
    // A leap month is coded as the month it repeats plus kLeapMonthFlag. The second month of 2023
    // has 30 days: its day 30 is 21 March, the leap month's day 1 is 22 March, and its day 29
    // falls 28 days later on 19 April.
    const TCase cases[] = {
        {2023, 2 + kLeapMonthFlag, 1, QDate(2023, 3, 22)}, // the leap second month
        {2023, 2 + kLeapMonthFlag, 29, QDate(2023, 4, 19)},
        {2023, 2, 30, QDate(2023, 3, 21)},
        {2024, 1, 1, QDate(2024, 2, 10)},
    };
    edit->SetCalendar(kLunarCalendarID);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Gregorian.toString(Qt::ISODate).toStdString());
        TqrDateEditPopupControl* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        // Year, month and day are chosen in this order because a new year can change the months on
        // offer, and the month decides how many days there are.
        Choose(List(popup, "cbYear"), c.Year);
        Choose(List(popup, "cbMonth"), c.MonthCode);
        Choose(List(popup, "cbDay"), c.Day);
        // The label already names the Gregorian day while the popup is open; the edit's own date
        // is compared after OK.
        EXPECT_EQ(popup->findChild<QLabel*>(QStringLiteral("lblGregorianDate"))->text(),
            QLocale().toString(c.Gregorian, QLocale::ShortFormat));
        Click(popup, "btnOK");
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(edit->Date(), Date(c.Gregorian.year(), c.Gregorian.month(), c.Gregorian.day()));
        EXPECT_EQ(edit->PopupEdit()->text(), calendars.Manager().FormatDate(kLunarCalendarID, edit->Date()));
    }
}

TEST_F(DateEditTest, ChangingTheYearKeepsWhatTheNewYearHasElseTheFirst)
{
    struct TCase {
        int FromMonthCode, FromDay, ToYear;
        int MonthCode, Day;
    };
    const TCase cases[] = {
        {2, 30, 2025, 2, 1}, // month 2 of 2025 has 29 days: the first day, not the last
        {2 + kLeapMonthFlag, 10, 2024, 2, 10}, // 2024 has no leap second month
        {2 + kLeapMonthFlag, 10, 2023, 2 + kLeapMonthFlag, 10},
    };
    edit->SetCalendar(kLunarCalendarID);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ToYear);
        // Each round sets its own starting date, so nothing is carried over from the year chosen
        // in the round before.
        edit->SetDate(LunarDate(2023, c.FromMonthCode, c.FromDay));
        TqrDateEditPopupControl* popup = OpenPopup();
        ASSERT_NE(popup, nullptr);
        // Only the year is touched. From 2023, month 2, day 30, choosing 2025 must leave the lists
        // on day 1 of month 2, while day 10 of the leap month moves to day 10 of the plain month 2
        // in 2024.
        Choose(List(popup, "cbYear"), c.ToYear);
        EXPECT_EQ(List(popup, "cbMonth")->currentData().toInt(), c.MonthCode);
        EXPECT_EQ(List(popup, "cbDay")->currentData().toInt(), c.Day);
        EXPECT_EQ(popup->ComposedDate(), LunarDate(c.ToYear, c.MonthCode, c.Day));
        // Closed without OK, since the lists and the composed date are what this test compares.
        popup->hide();
    }
}

TEST_F(DateEditTest, TheYearArrowsStepOneYear)
{
    edit->SetCalendar(kLunarCalendarID);
    edit->SetDate(LunarDate(2023, 2 + kLeapMonthFlag, 5));
    TqrDateEditPopupControl* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    QTest::mouseClick(popup->findChild<QToolButton*>(QStringLiteral("udYearUp")), Qt::LeftButton);
    EXPECT_EQ(List(popup, "cbYear")->currentData().toInt(), 2024);
    // The start was the leap second month of 2023. As 2024 has none, one step up lands on the
    // ordinary month 2, whose code has no flag.
    EXPECT_EQ(List(popup, "cbMonth")->currentData().toInt(), 2);
    EXPECT_TRUE(morvallin::test::SavedScreenshot(*popup, QStringLiteral("date-edit-lunar-popup.png")));
}

TEST_F(DateEditTest, TodayAndClearButtons)
{
    edit->SetCalendar(kLunarCalendarID);
    edit->SetDate(Date(2020, 1, 1));
    // The date editor's texts of the library's message table, English while no language file is loaded.
    const std::pair<const char*, QString> texts[] = {{"btnToday", QStringLiteral("Today")},
        {"btnClear", QStringLiteral("Clear")}, {"btnOK", QStringLiteral("OK")}};
    for (const auto& [name, text] : texts)
        EXPECT_EQ(OpenPopup()->findChild<QPushButton*>(QString::fromLatin1(name))->text(), text) << name;
    Click(OpenPopup(), "btnToday");
    // The button takes the fixture's clock, not the machine's date, and replaces 1 January 2020.
    EXPECT_EQ(edit->Date(), Date(2024, 5, 20));
    Click(OpenPopup(), "btnClear");
    EXPECT_TRUE(edit->IsDateEmpty());
    EXPECT_TRUE(edit->PopupEdit()->text().isEmpty());

    // An empty set of buttons hides both, but the popup still has them as children, so findChild
    // returns a widget to ask.
    edit->SetDateButtons({});
    TqrDateEditPopupControl* popup = OpenPopup();
    EXPECT_FALSE(popup->findChild<QPushButton*>(QStringLiteral("btnToday"))->isVisible());
    EXPECT_FALSE(popup->findChild<QPushButton*>(QStringLiteral("btnClear"))->isVisible());
    // An empty date opens on today.
    EXPECT_EQ(popup->ComposedDate(), Date(2024, 5, 20));
}

TEST_F(DateEditTest, SwitchingCalendarsSwapsTheEditorAndKeepsTheDay)
{
    // No calendar has been set yet, and the Gregorian editor is already there to take the date.
    edit->SetDate(Date(2024, 2, 10));
    ASSERT_NE(edit->DateEditor(), nullptr);
    EXPECT_EQ(edit->DateEditor()->date(), QDate(2024, 2, 10));

    edit->SetCalendar(kLunarCalendarID);
    // The two editors exclude each other: the accessor of the one not in use returns null. Callers
    // must therefore fetch the pointer again after a calendar switch.
    EXPECT_EQ(edit->DateEditor(), nullptr);
    ASSERT_NE(edit->PopupEdit(), nullptr);
    EXPECT_EQ(edit->PopupEdit()->text(), calendars.Manager().FormatDate(kLunarCalendarID, Date(2024, 2, 10)));

    edit->SetCalendar(kGregorianCalendarID);
    EXPECT_EQ(edit->PopupEdit(), nullptr);
    ASSERT_NE(edit->DateEditor(), nullptr);
    EXPECT_EQ(edit->DateEditor()->date(), QDate(2024, 2, 10));
    EXPECT_EQ(edit->Date(), Date(2024, 2, 10));
}

TEST_F(DateEditTest, AnUnknownCalendarIsTheMainOne)
{
    // An id that is not among the loaded calendars. The edit reports the Gregorian id afterwards
    // rather than keeping 99.
    edit->SetCalendar(99);
    EXPECT_EQ(edit->CalendarID(), kGregorianCalendarID);
    EXPECT_NE(edit->DateEditor(), nullptr);
}

TEST_F(DateEditTest, TheCalendarListShowsOnlyWithAChoice)
{
    calendars.Options.AllowUseAllCalendars = false;
    // Asking for the list is not enough while the option forbids other calendars, so no combo box
    // exists yet.
    edit->SetAllowSelectCalendar(true);
    EXPECT_EQ(edit->CalendarCombo(), nullptr);

    calendars.Options.AllowUseAllCalendars = true;
    edit->SetCalendar(kGregorianCalendarID);
    edit->SetAllowSelectCalendar(true);
    ASSERT_NE(edit->CalendarCombo(), nullptr);
    EXPECT_EQ(edit->CalendarCombo()->count(), 2);
    // As wide as asked, or as the longest name needs.
    EXPECT_EQ(edit->CalendarCombo()->width(), std::max(60, edit->CalendarCombo()->sizeHint().width()));
    edit->SetCalendarListWidth(300);
    EXPECT_EQ(edit->CalendarCombo()->width(), 300);

    // The Down key moves from the Gregorian entry to the lunar one, and the edit follows at once
    // by swapping its editor.
    QTest::keyClick(edit->CalendarCombo(), Qt::Key_Down);
    EXPECT_EQ(edit->CalendarID(), kLunarCalendarID);
    EXPECT_NE(edit->PopupEdit(), nullptr);
    // Lets pending layout and paint events run, so the picture shows the new editor in place.
    QCoreApplication::processEvents();
    EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("date-edit-lunar.png")));
}

TEST_F(DateEditTest, TheCalendarListOfAnEditWithNoCalendarSetShowsTheMainOne)
{
    calendars.Options.AllowUseAllCalendars = true;
    edit->SetAllowSelectCalendar(true);
    ASSERT_NE(edit->CalendarCombo(), nullptr);
    EXPECT_EQ(edit->CalendarCombo()->currentData().toInt(), kGregorianCalendarID);
    EXPECT_NE(edit->DateEditor(), nullptr);

    // This also proves that an entry was really current. From a list with none selected, Down
    // would land on the first entry, the Gregorian one, and the calendar would not change.
    QTest::keyClick(edit->CalendarCombo(), Qt::Key_Down);
    EXPECT_EQ(edit->CalendarID(), kLunarCalendarID);
}

TEST_F(DateEditTest, TheGregorianEditorWritesDatesAndShowsTheEmptyDate)
{
    edit->SetCalendar(kGregorianCalendarID);
    edit->SetDate(EmptyDateEditDate);
    // The empty date is shown as blank text. Trimming allows for an editor that displays spaces
    // instead of no text at all.
    EXPECT_EQ(edit->DateEditor()->text().trimmed(), QString());

    edit->SetDate(Date(2024, 3, 31));
    edit->DateEditor()->setFocus();
    // The Down key steps the current section, so it has to be the day for 31 March to become 30
    // March. The edit has the new date without Enter.
    edit->DateEditor()->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(edit->DateEditor(), Qt::Key_Down);
    EXPECT_EQ(edit->Date(), Date(2024, 3, 30));
}

// A British user's birthday typed into the empty field, left with Enter.
TEST_F(DateEditTest, ADateTypedIntoTheEmptyFieldIsTakenInEveryCommonForm)
{
    QWidget british;
    // Child widgets take over their parent's locale, which makes the edits created below read
    // dates with the day first.
    british.setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    british.resize(260, 60);
    british.show();
    struct Case {
        const char* typed;
        QDate expected;
    };
    // Day-first order turns 1/2/24 into 1 February 2024, not 2 January. Two-digit years must land
    // in the right century: 85 is 1985 and 24 is 2024. The ISO form keeps its year-first order
    // whatever the locale.
    const Case cases[] = {
        {"12/03/1985", QDate(1985, 3, 12)},
        {"1985-03-12", QDate(1985, 3, 12)},
        {"12.03.1985", QDate(1985, 3, 12)},
        {"12 March 1985", QDate(1985, 3, 12)},
        {"12 Mar 1985", QDate(1985, 3, 12)},
        {"12/3/85", QDate(1985, 3, 12)},
        {"1/2/24", QDate(2024, 2, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new edit for each text, so that every case starts from an empty field and no earlier
        // date can help in reading it.
        TqrDateEdit typedInto(&british);
        typedInto.SetCalendar(kGregorianCalendarID);
        typedInto.SetDate(EmptyDateEditDate);
        typedInto.show();
        int changes = 0;
        // Connected after the empty date is set, so the count covers the typing alone. One change
        // in total means that the single keys do not report half-typed dates.
        QObject::connect(&typedInto, &TqrDateEdit::DateChanged, [&changes] { ++changes; });
        typedInto.DateEditor()->setFocus();
        QTest::keyClicks(typedInto.DateEditor(), QString::fromLatin1(c.typed));
        QTest::keyClick(typedInto.DateEditor(), Qt::Key_Return);
        EXPECT_EQ(typedInto.Date(), TDateUtils::FromQDate(c.expected));
        EXPECT_EQ(changes, 1);
        // Shown again in the field's own form, with the year in full.
        const QDateEdit& editor = *typedInto.DateEditor();
        EXPECT_TRUE(editor.displayFormat().contains(QStringLiteral("yyyy")));
        EXPECT_EQ(editor.text(), editor.locale().toString(c.expected, editor.displayFormat()));
    }
}

// Text typed over the whole date is edited as in a plain edit, also after a switch to another window,
// and only Enter makes it the date.
TEST_F(DateEditTest, TextTypedOverTheDateIsEditedAsTextUntilTaken)
{
    edit->SetCalendar(kGregorianCalendarID);
    edit->SetDate(Date(2024, 3, 31));
    QDateEdit* editor = edit->DateEditor();
    QLineEdit* text = editor->findChild<QLineEdit*>();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    // The text develops as 24 Dex, 24 De after Backspace, then 24 Dec 2026. Home and two Deletes
    // remove the 24, and typing 25 gives 25 Dec 2026. An editor that worked by date sections would
    // not allow these steps.
    QTest::keyClicks(editor, QStringLiteral("24 Dex"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QStringLiteral("c 2026"));
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, QStringLiteral("25"));
    // The reason says that another window became active, not that the user moved to another field.
    // The text must survive this and the date must stay at 31 March 2024.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(editor, &away);
    EXPECT_EQ(text->text(), QStringLiteral("25 Dec 2026"));
    EXPECT_EQ(edit->Date(), Date(2024, 3, 31));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(edit->Date(), Date(2026, 12, 25));
}

TEST_F(DateEditTest, TextThatIsNoDateIsRefusedWithAMessageAndTheFieldStaysEmpty)
{
    edit->SetCalendar(kGregorianCalendarID);
    edit->SetDate(EmptyDateEditDate);
    edit->DateEditor()->setFocus();
    // The script answers the message in place of a user, so it has to be ready before Enter is
    // pressed.
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::keyClicks(edit->DateEditor(), QStringLiteral("next Tuesday"));
    QTest::keyClick(edit->DateEditor(), Qt::Key_Return);
    // Fatal when the count is wrong, as the next line reads the first entry.
    ASSERT_EQ(script.Asked().size(), 1U);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Invalid date"));
    EXPECT_TRUE(edit->IsDateEmpty());
    // The refused text stays in the editor although the date behind it is still empty.
    EXPECT_EQ(edit->DateEditor()->text(), QStringLiteral("next Tuesday"));
}

TEST_F(DateEditTest, TheEmptyFieldsPopupOpensAtTodaysMonthWithWeeksFromTheFirstDayOfTheWeekOption)
{
    edit->SetCalendar(kGregorianCalendarID);
    edit->SetDate(EmptyDateEditDate);
    QDateEdit* editor = edit->DateEditor();
    QCalendarWidget* calendar = editor->calendarWidget();
    for (const Qt::DayOfWeek firstDay : {Qt::Sunday, Qt::Monday, Qt::Saturday}) {
        // Changed between openings of one and the same calendar widget, so the option has to be
        // read anew each time the popup opens.
        calendars.Options.FirstDayOfWeek = firstDay;
        // The drop-down arrow at the editor's right end.
        QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(editor->width() - 6, editor->height() / 2));
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->yearShown(), 2024);
        EXPECT_EQ(calendar->monthShown(), 5);
        EXPECT_EQ(calendar->firstDayOfWeek(), firstDay);
        // Hidden so that the next round's click opens the popup again instead of meeting one that
        // is already open.
        calendar->window()->hide();
    }
}

TEST_F(DateEditTest, TheGregorianEditorsTodayAndClearButtons)
{
    edit->SetCalendar(kGregorianCalendarID);
    edit->SetDate(Date(2020, 1, 1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("date-edit-gregorian.png")));
    ASSERT_TRUE(edit->TodayButton()->isVisible());
    QTest::mouseClick(edit->TodayButton(), Qt::LeftButton);
    EXPECT_EQ(edit->Date(), Date(2024, 5, 20));
    EXPECT_EQ(edit->DateEditor()->date(), QDate(2024, 5, 20));
    ASSERT_TRUE(edit->ClearButton()->isVisible());
    QTest::mouseClick(edit->ClearButton(), Qt::LeftButton);
    EXPECT_TRUE(edit->IsDateEmpty());
    EXPECT_EQ(edit->DateEditor()->text().trimmed(), QString());

    edit->SetDateButtons(TqrDateButton::dbClear);
    EXPECT_FALSE(edit->TodayButton()->isVisible());
    EXPECT_TRUE(edit->ClearButton()->isVisible());
    edit->SetDateButtons(TqrDateButton::dbToday);
    EXPECT_TRUE(edit->TodayButton()->isVisible());
    EXPECT_FALSE(edit->ClearButton()->isVisible());
    // Today outside the allowed range cannot be picked.
    edit->SetMaxDate(Date(2023, 12, 31));
    EXPECT_FALSE(edit->TodayButton()->isVisible());
}

TEST_F(DateEditTest, ADateBeyondTheRangeIsClampedWhenTheRangeIsAppliedAgain)
{
    edit->SetCalendar(kGregorianCalendarID);
    edit->SetMaxDate(Date(2024, 12, 31));
    edit->SetDate(Date(2025, 6, 1));
    // SetDate alone does not clamp: 1 June 2025 stays although the maximum is 31 December 2024.
    EXPECT_EQ(edit->Date(), Date(2025, 6, 1));

    edit->SetCalendar(kLunarCalendarID);
    // Switching the calendar applies the range again, which pulls the date back to the maximum.
    EXPECT_EQ(edit->Date(), Date(2024, 12, 31));
    // This minimum is one day above the maximum, and the minimum wins.
    edit->SetMinDate(Date(2025, 1, 1));
    EXPECT_EQ(edit->Date(), Date(2025, 1, 1));
}

TEST_F(DateEditTest, ARangeWhoseMinimumIsAboveItsMaximumOpensOnTheMinimum)
{
    edit->SetCalendar(kLunarCalendarID);
    edit->SetMinDate(Date(2025, 1, 1));
    edit->SetMaxDate(Date(2024, 1, 1));
    // The date lies above both limits. With the range upside down the popup composes the minimum,
    // 1 January 2025, and OK takes that as the edit's date.
    edit->SetDate(Date(2025, 6, 1));
    TqrDateEditPopupControl* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ComposedDate(), Date(2025, 1, 1));
    Click(popup, "btnOK");
    EXPECT_EQ(edit->Date(), Date(2025, 1, 1));
}

TEST_F(DateEditTest, ReadOnlyOpensNoDropDown)
{
    edit->SetCalendar(kLunarCalendarID);
    edit->SetReadOnly(true);
    edit->ShowPopup();
    // A popup that was not created and one that exists but stays hidden are both acceptable.
    EXPECT_TRUE(edit->Popup() == nullptr || !edit->Popup()->isVisible());
}

// Adds a second, data-bound edit below the plain one, fed by a record whose two fields hold its
// date and its calendar.
class DBDateEditTest : public DateEditTest
{
protected:
    TDataSet record;
    TDataSource source;
    TqrDBDateEdit* bound = new TqrDBDateEdit(&form);

    void SetUp() override
    {
        // Runs first because it installs the calendar provider, which the bound edit needs once it
        // receives a lunar id.
        DateEditTest::SetUp();
        TFieldDefs defs;
        defs.Add(QStringLiteral("C_StartDate"), ftDateTime);
        defs.Add(QStringLiteral("C_CalendarID"), ftInteger);
        record.LoadRows(defs, [](TRowStore& store) {
            const int slot = store.AppendRow();
            // Column 1 is C_CalendarID, the second definition. Column 0, the start date, gets no
            // value and is therefore null in the tests.
            store.SetValue(1, slot, kLunarCalendarID);
        });
        source.SetDataSet(&record);
        bound->move(0, 30);
        bound->SetDataSourceOfCalendar(&source, QStringLiteral("C_CalendarID"));
        bound->SetDataSourceOfDate(&source, QStringLiteral("C_StartDate"));
    }
    void TearDown() override
    {
        // The members of this class are destroyed before the inherited form, which owns the bound
        // edit. The link to the record is cut here, while all of them still exist.
        source.SetDataSet(nullptr);
        DateEditTest::TearDown();
    }
    TField* Field(const char* name) const { return record.FieldByName(QString::fromLatin1(name)); }
};

TEST_F(DBDateEditTest, ANullDateShowsEmptyAndPickedValuesReachTheFields)
{
    EXPECT_EQ(bound->CalendarID(), kLunarCalendarID);
    EXPECT_TRUE(bound->IsDateEmpty());
    EXPECT_TRUE(bound->PopupEdit()->text().isEmpty());
    // Showing the row must not start an edit; the record enters dsEdit when a date is picked
    // below.
    EXPECT_EQ(record.State(), dsBrowse);

    QTest::mouseClick(bound->findChild<QToolButton*>(QStringLiteral("btnDropDown")), Qt::LeftButton);
    QTest::mouseClick(bound->Popup()->findChild<QPushButton*>(QStringLiteral("btnToday")), Qt::LeftButton);
    EXPECT_EQ(record.State(), dsEdit);
    EXPECT_EQ(Field("C_StartDate")->AsFloat(), Date(2024, 5, 20));

    QTest::mouseClick(bound->findChild<QToolButton*>(QStringLiteral("btnDropDown")), Qt::LeftButton);
    QTest::mouseClick(bound->Popup()->findChild<QPushButton*>(QStringLiteral("btnClear")), Qt::LeftButton);
    // Clearing writes null to the field, not the number that stands for an empty date.
    EXPECT_TRUE(Field("C_StartDate")->IsNull());

    bound->SetCalendar(kGregorianCalendarID);
    EXPECT_EQ(Field("C_CalendarID")->AsInteger(), kGregorianCalendarID);
    // The other direction: the value goes into the field and the control has to follow by itself.
    Field("C_StartDate")->SetValue(Date(2024, 2, 10));
    ASSERT_NE(bound->DateEditor(), nullptr);
    EXPECT_EQ(bound->DateEditor()->date(), QDate(2024, 2, 10));
    QTest::mouseClick(bound->ClearButton(), Qt::LeftButton);
    EXPECT_TRUE(Field("C_StartDate")->IsNull());
}

TEST_F(DBDateEditTest, ARangeNeverChangesTheRecordAndTheControlShowsWhatItHolds)
{
    for (const int calendarID : {kGregorianCalendarID, kLunarCalendarID}) {
        SCOPED_TRACE(calendarID);
        // Edit and Post leave the record in dsBrowse, so the state check after the range calls
        // shows that they did not start an edit.
        record.Edit();
        Field("C_CalendarID")->SetValue(calendarID);
        Field("C_StartDate")->SetValue(Date(2025, 6, 1));
        record.Post();
        bound->SetMinDate(Date(2020, 1, 1));
        bound->SetMaxDate(Date(2024, 12, 31));
        EXPECT_EQ(record.State(), dsBrowse);
        EXPECT_EQ(Field("C_StartDate")->AsFloat(), Date(2025, 6, 1));
        // Unlike the unbound edit, which clamps when its range is applied, this one keeps 1 June
        // 2025 beyond the maximum of 31 December 2024.
        EXPECT_EQ(bound->DateValue(), Date(2025, 6, 1));
        if (calendarID == kGregorianCalendarID) {
            ASSERT_NE(bound->DateEditor(), nullptr);
            EXPECT_EQ(bound->DateEditor()->date(), QDate(2025, 6, 1));
        } else {
            ASSERT_NE(bound->PopupEdit(), nullptr);
            EXPECT_EQ(bound->PopupEdit()->text(),
                calendars.Manager().FormatDate(kLunarCalendarID, Date(2025, 6, 1)));
        }
        // Opens the range fully again, so the next calendar starts without limits.
        bound->SetMinDate(TqrDateEditBase::SmallestDate);
        bound->SetMaxDate(TqrDateEditBase::LargestDate);
    }
}

TEST_F(DBDateEditTest, ARowWithoutACalendarIsShownInTheMainOne)
{
    record.Edit();
    Field("C_CalendarID")->Clear();
    record.Post();
    EXPECT_EQ(bound->CalendarID(), kGregorianCalendarID);
    EXPECT_NE(bound->DateEditor(), nullptr);
    EXPECT_EQ(record.State(), dsBrowse);
    // The Gregorian calendar is a display choice here. Writing its id into the field would change
    // a row that the user merely looked at.
    EXPECT_TRUE(Field("C_CalendarID")->IsNull());
}

} // namespace
