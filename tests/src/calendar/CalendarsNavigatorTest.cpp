#include "CalendarPageFixture.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "Scheduler.h"
#include "dialogs/qrPrompter.h"
#include "main/WorkPageBaseFrm.h"
#include "page/CalendarFrm.h"
#include "page/CalendarsNavigatorFram.h"

#include <QCheckBox>
#include <QTest>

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
        page.reset(pageClass(nullptr));
        return page.get();
    }
    void WorkPageShown() override { ++shown; }
    TWorkPageBaseForm* GetWorkPage() override { return page.get(); }
    bool CanLeaveWorkPage(QString& message) override
    {
        message = refusal;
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
    TqrPrompter::TScript answers;
    answers.NextAnswer(TqrAnswer::Ok);
    navigator.Activate();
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
    navigator.show();

    struct Case {
        TCalendarViewKind kind;
        QCheckBox* box;
    };
    for (const Case& c : {Case {cvkDay, inner.cbWorkTimeOnly}, Case {cvkWorkWeek, inner.cbWorkTimeOnly},
             Case {cvkTimeGrid, inner.cbWorkTimeOnly}, Case {cvkMonth, inner.cbCompressWeekEnd},
             Case {cvkYear, inner.cbAllDayEventsOnly}, Case {cvkWeek, nullptr}}) {
        page->SetViewKind(c.kind);
        for (QCheckBox* box : {inner.cbWorkTimeOnly, inner.cbCompressWeekEnd, inner.cbAllDayEventsOnly})
            EXPECT_EQ(box->isVisible(), box == c.box) << c.kind << " " << box->objectName().toStdString();
        EXPECT_EQ(inner.pnlCalendarOptions->isVisible(), c.box != nullptr) << c.kind;
    }

    page->SetViewKind(cvkTimeGrid);
    QTest::mouseClick(inner.cbWorkTimeOnly, Qt::LeftButton);
    const TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    EXPECT_TRUE(options.TimeGridViewWorkTimeOnly);
    EXPECT_FALSE(options.DayViewWorkTimeOnly);
    EXPECT_TRUE(page->schdlrMain->Options().timeGridWorkTimeOnly);
}

} // namespace
} // namespace morvallin::test
