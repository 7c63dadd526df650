/*
 * Applies changed calendar options from the options dialog while a calendar page is already open,
 * and checks that the page's scheduler takes them over. The page is shown first and its starting
 * work days and time scale are asserted; the dialog then edits its calendar frame and is applied,
 * and the scheduler's options are read again. The test itself tells the page nothing of the
 * change.
 */
#include "CalendarFixture.h"
#include "Clock.h"
#include "OptionsFixture.h"
#include "Scheduler.h"
#include "options/CalendarOptionsFram.h"
#include "options/OptionsFrm.h"
#include "page/CalendarFrm.h"
#include "qrUtils.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::OptionsFixture;

class OptionsInOpenWindowsTest : public OptionsFixture
{
protected:
    SettableClock clock_ {QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    LoadedCalendars calendars_;
};

// The calendar page follows the work week, the work time and the time scale as soon as they are applied.
TEST_F(OptionsInOpenWindowsTest, TheCalendarPageFollowsTheCalendarOptions)
{
    TCalendarForm page;
    page.resize(1000, 700);
    page.show();
    page.ShowView(cvkDay, 0, NullDate, TDateUtils::EncodeDate(2026, 3, 10));
    ASSERT_EQ(page.schdlrMain->Options().workDays, 0x1F);
    ASSERT_EQ(page.schdlrMain->Options().timeScaleMinutes, 30);

    TOptionsForm form(nullptr, TOptionsForm::piCalendar);
    form.show();
    auto* calendar = static_cast<TCalendarOptionsFrame*>(form.Page(TOptionsForm::piCalendar));
    calendar->clbWorkdays->item(6)->setCheckState(Qt::Checked); // Saturday
    calendar->cbTimeScale->setCurrentText(QStringLiteral("15"));
    calendar->cbWorkStart->setCurrentText(TDateUtils::FormatShortTime(TDateUtils::EncodeTime(7, 30, 0, 0)));
    QTest::mouseClick(form.btnApply, Qt::LeftButton);

    // Saturday is row 6 of the list but bit 5 of the scheduler's mask: 0x1F with 0x20 added gives
    // 0x3F.
    EXPECT_EQ(page.schdlrMain->Options().workDays, 0x3F);
    EXPECT_EQ(page.schdlrMain->Options().timeScaleMinutes, 15);
    EXPECT_EQ(page.schdlrMain->Options().workStartMinute, 7 * 60 + 30);
}

} // namespace
