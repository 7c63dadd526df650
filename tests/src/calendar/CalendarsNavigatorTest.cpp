/*
 * Runs the calendar navigator against a small host that plays the main window, and checks which
 * page it asks for and which options it shows. Activate asks the host whether the present page may
 * be left, has it make a new page and sets the caption; the tests then read the host's page,
 * caption and shown count. The inner frame's boxes are worked with the mouse, and the result is
 * read back from the shared file options. The Today page factory and the options opener are
 * registered globally, so a test that sets them puts empty ones back at its end.
 */
#include "CalendarPageFixture.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "OptionsNotificationMgr.h"
#include "Scheduler.h"
#include "Screenshot.h"
#include "dialogs/qrPrompter.h"
#include "main/OptionsOpener.h"
#include "main/WorkPageBaseFrm.h"
#include "page/CalendarFrm.h"
#include "page/CalendarsNavigatorFram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace morvallin::test
{
namespace
{

// The main window as the navigator sees it: one page at a time, which may refuse to be left.
class PageHost : public IWorkPageNavigatorListener
{
public:
    TWorkPageBaseForm* ShowWorkPage(const TWorkPageClass& pageClass) override
    {
        // The new page is made before reset deletes the old one, so both exist for a moment. It
        // gets no parent, which leaves the host as its owner.
        page.reset(pageClass(nullptr));
        return page.get();
    }
    void WorkPageShown() override { ++shown; }
    TWorkPageBaseForm* GetWorkPage() override { return page.get(); }
    bool CanLeaveWorkPage(QString& message) override
    {
        message = refusal;
        // An empty refusal means the page may be left; any text is both the veto and the message
        // to be shown.
        return refusal.isEmpty();
    }
    void CancelWorkPageEdit() override { }
    void SetWorkPageCaption(const QString& text) override { caption = text; }

    std::unique_ptr<TWorkPageBaseForm> page;
    QString refusal;
    QString caption;
    int shown = 0;
};

using CalendarsNavigatorTest = CalendarPageFixture;

TEST_F(CalendarsNavigatorTest, ShowsTheCalendarPageAndAfterARefusalKeepsTheOldPage)
{
    PageHost host;
    TCalendarsNavigatorFrame navigator;
    navigator.SetListener(&host);
    navigator.Activate();
    ASSERT_NE(dynamic_cast<TCalendarForm*>(host.page.get()), nullptr);
    EXPECT_EQ(host.caption, QStringLiteral("Calendar"));
    EXPECT_EQ(host.shown, 1);
    TWorkPageKind kind = wpkInfo;
    int infoType = 0;
    navigator.GetCurrentWorkPage(kind, infoType);
    EXPECT_EQ(kind, wpkCalendar);

    host.refusal = QStringLiteral("The diary entry is being edited.");
    TWorkPageBaseForm* old = host.page.get();
    // The script must be in place before Activate, since the refusal is told in a prompt that
    // needs an answer.
    TqrPrompter::TScript answers;
    answers.NextAnswer(TqrAnswer::Ok);
    navigator.Activate();
    // Events still waiting run before the checks, so a page change that was posted for later would
    // be noticed as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.page.get(), old);
    EXPECT_EQ(host.shown, 1);
    ASSERT_EQ(answers.Asked().size(), 1u);
    EXPECT_EQ(answers.Asked().front().text, host.refusal);
}

TEST_F(CalendarsNavigatorTest, OffersTheOptionOfTheCurrentViewKind)
{
    PageHost host;
    TCalendarsNavigatorFrame navigator;
    navigator.SetListener(&host);
    navigator.Activate();
    auto* page = static_cast<TCalendarForm*>(host.page.get());
    TCalendarNavigatorFrame& inner = *navigator.Inner();
    // isVisible holds only while the window itself is shown, so without this the checks for
    // visible boxes would fail.
    navigator.show();

    // One view kind with the box it should offer, or null when it has none, as for cvkWeek.
    struct Case {
        TCalendarViewKind kind;
        QCheckBox* box;
    };
    for (const Case& c : {Case {cvkDay, inner.cbWorkTimeOnly}, Case {cvkWorkWeek, inner.cbWorkTimeOnly},
             Case {cvkTimeGrid, inner.cbWorkTimeOnly}, Case {cvkMonth, inner.cbCompressWeekEnd},
             Case {cvkYear, inner.cbAllDayEventsOnly}, Case {cvkWeek, nullptr}}) {
        page->SetViewKind(c.kind);
        // With a null c.box the comparison is false for the three boxes, so a view kind without an
        // option expects them all hidden, and the panel with them.
        for (QCheckBox* box : {inner.cbWorkTimeOnly, inner.cbCompressWeekEnd, inner.cbAllDayEventsOnly})
            EXPECT_EQ(box->isVisible(), box == c.box) << c.kind << " " << box->objectName().toStdString();
        EXPECT_EQ(inner.pnlCalendarOptions->isVisible(), c.box != nullptr) << c.kind;
    }

    // The loop ended on cvkWeek, where the box is hidden; it has to be visible again to be
    // clicked.
    page->SetViewKind(cvkTimeGrid);
    QTest::mouseClick(inner.cbWorkTimeOnly, Qt::LeftButton);
    // Three view kinds share this box, so the click must reach the time grid's option and leave
    // the day view's alone. The page's scheduler has to follow at once.
    const TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    EXPECT_TRUE(options.TimeGridViewWorkTimeOnly);
    EXPECT_FALSE(options.DayViewWorkTimeOnly);
    EXPECT_TRUE(page->schdlrMain->Options().timeGridWorkTimeOnly);
}

// A Today page as the Today page's module would register it.
class TodayPage : public TWorkPageBaseForm
{
public:
    using TWorkPageBaseForm::TWorkPageBaseForm;
};

TEST_F(CalendarsNavigatorTest, InTodayModeShowsTheTodayPageAndStoresItsOptions)
{
    RegisterTodayNavigator([](QWidget* owner) { return new TodayPage(owner); });
    PageHost host;
    TCalendarsNavigatorFrame navigator(TCalendarNavigatorMode::Today);
    navigator.SetListener(&host);
    navigator.show();
    navigator.Activate();
    EXPECT_NE(dynamic_cast<TodayPage*>(host.page.get()), nullptr);
    EXPECT_EQ(host.caption, QStringLiteral("Today"));
    TWorkPageKind kind = wpkInfo;
    int infoType = 0;
    navigator.GetCurrentWorkPage(kind, infoType);
    EXPECT_EQ(kind, wpkToday);

    // The narrow width is what makes the long caption wrap; the size checks below depend on it.
    navigator.resize(200, 420);
    EXPECT_TRUE(SavedScreenshot(navigator, QStringLiteral("calendar/TodayNavigator.png")));
    TCalendarNavigatorFrame& inner = *navigator.Inner();
    EXPECT_TRUE(inner.pnlTodayOptions->isVisible());
    EXPECT_FALSE(inner.pnlCalendarOptions->isVisible());
    EXPECT_EQ(inner.cbShowDaysInToday->count(), 100);
    EXPECT_EQ(inner.cbShowDaysInToday->currentText(), QStringLiteral("7"));
    // At the panel's width the long option wraps onto a second line instead of being cut.
    QCheckBox* noDueDate = inner.cbShowNoEndTimeTask;
    // Wrapped means narrower than the one-line size hint, taller than it, and at least as high as
    // the text needs at this width.
    EXPECT_LT(noDueDate->width(), noDueDate->sizeHint().width());
    EXPECT_GE(noDueDate->height(), noDueDate->heightForWidth(noDueDate->width()));
    EXPECT_GT(noDueDate->height(), noDueDate->sizeHint().height());
    TOptionsChangedFlags heard = 0;
    const QMetaObject::Connection listening = QObject::connect(TOptionsNotificationMgr::GetInstance(),
        &TOptionsNotificationMgr::MethodsNotified, [&heard](TOptionsChangedFlags flags) { heard |= flags; });
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it itself. Index 13 is the entry for 14 days.
    inner.cbShowDaysInToday->setCurrentIndex(13);
    emit inner.cbShowDaysInToday->activated(13);
    QTest::mouseClick(
        inner.cbHideCompletedTask, Qt::LeftButton, {}, QPoint(4, inner.cbHideCompletedTask->height() / 2));
    // The lambda writes to a local variable, so the connection must end before the test returns.
    // The flags are gathered with OR, so one flag too many would fail the comparison below.
    QObject::disconnect(listening);
    const TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    EXPECT_EQ(options.ShowDaysInToday, 14);
    EXPECT_TRUE(options.HideCompletedTaskInTodayTaskView);
    EXPECT_TRUE(options.ShowNoEndTimeTaskInTodayTaskView);
    EXPECT_EQ(heard, ocfTodayPage);

    // The navigator can still be told to show the calendar.
    navigator.ShowWorkPage(wpkCalendar, NullInteger);
    EXPECT_NE(dynamic_cast<TCalendarForm*>(host.page.get()), nullptr);
    RegisterTodayNavigator({});
}

TEST_F(CalendarsNavigatorTest, CustomizeCurrentViewOpensTheOptionsOfThePageShown)
{
    QList<int> pages;
    // The opener notes the page number it is asked for and opens nothing. It refers to the local
    // list, so it is taken back before the list goes.
    SetOptionsOpener([&pages](int page, QWidget*) {
        pages.append(page);
        return false;
    });
    RegisterTodayNavigator([](QWidget* owner) { return new TodayPage(owner); });
    PageHost host;
    // The host is declared outside the loop and so outlives both navigators, which hold a pointer
    // to it. The calendar round should ask for options page 3, the Today round for page 2.
    for (const TCalendarNavigatorMode mode :
        {TCalendarNavigatorMode::Calendar, TCalendarNavigatorMode::Today}) {
        TCalendarsNavigatorFrame navigator(mode);
        navigator.SetListener(&host);
        navigator.show();
        navigator.Activate();
        ASSERT_TRUE(navigator.CustomizeCurrentViewLink()->isVisible());
        QTest::mouseClick(navigator.CustomizeCurrentViewLink(), Qt::LeftButton);
    }
    EXPECT_EQ(pages, (QList<int> {3, 2}));
    RegisterTodayNavigator({});
    SetOptionsOpener({});
}

} // namespace
} // namespace morvallin::test
