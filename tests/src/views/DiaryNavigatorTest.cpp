/*
 * Drives the diary navigator by real mouse clicks on its tree and compares the entries the
 * resulting page lists. A click selects a node, the navigator asks the test host for a page, and
 * the page's data set then holds the entries of that range or group. Expected dates rest on the
 * fixture's clock, which stands at 20 May 2024 until a test moves it. Entries saved before the
 * navigator opens are in its first tree; those saved later have to reach it through notifications.
 */
#include "DiaryFile.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "Screenshot.h"
#include "controls/qrTreeViewUtils.h"
#include "dialogs/qrPrompter.h"
#include "diary/DiaryDateRanges.h"
#include "diary/DiaryDateViewNavigatorFram.h"
#include "diary/DiaryNavigatorFram.h"
#include "diary/DiaryViewFrm.h"
#include "groups/InfoNavigatorFram.h"
#include "qrUtils.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace morvallin::test
{
namespace
{

class DiaryNavigatorTest : public DiaryFileTest
{
protected:
    // The host takes the navigator as its child and so owns it: navigator_ is dangling once host_
    // is reset, until the next call here. The listener must be set before Activate, which already
    // asks for a page.
    TDiaryNavigatorFrame& OpenNavigator()
    {
        TTestPageHost& host = NewHost();
        navigator_ = new TDiaryNavigatorFrame;
        host.SetNavigator(navigator_);
        host.show();
        QApplication::setActiveWindow(&host);
        navigator_->Activate();
        return *navigator_;
    }
    QTreeWidget& Tree() const { return *navigator_->DateView()->DateRangeTree(); }
    void ClickNode(int data)
    {
        QTreeWidgetItem* node = TTreeViewUtils::FindNodeByData(&Tree(), data);
        ASSERT_NE(node, nullptr) << data;
        // The item's rectangle is in viewport coordinates, so a node scrolled out of sight would
        // put the click outside the viewport.
        Tree().scrollToItem(node);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
    }
    TDiaryViewForm& Page() const
    {
        auto* page = qobject_cast<TDiaryViewForm*>(host_->GetWorkPage());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // Sorted, so the expected lists don't depend on the page's row order. Digits come before
    // letters: "6 days ago" stands before "today".
    QStringList ListedTitles() const
    {
        QStringList titles = RowTitles(*Page().GetDataSet());
        titles.sort();
        return titles;
    }
    // The years and months below the root, as "2024[3,5]".
    QStringList YearsAndMonths() const
    {
        QStringList years;
        QTreeWidgetItem* root = Tree().topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i) {
            const QTreeWidgetItem* year = root->child(i);
            const int data = TTreeViewUtils::GetNodeData(year);
            // The root's children mix the fixed ranges with the years; the ranges are told apart
            // by their node data and left out.
            if (TDiaryDateRanges::IsKindNode(data))
                continue;
            QStringList months;
            for (int m = 0; m < year->childCount(); ++m)
                months << QString::number(
                    TDiaryDateRanges::MonthOf(TTreeViewUtils::GetNodeData(year->child(m))));
            years << QStringLiteral("%1[%2]").arg(TDiaryDateRanges::YearOf(data)).arg(months.join(u','));
        }
        return years;
    }

    // Owned by the host, not by the fixture.
    TDiaryNavigatorFrame* navigator_ = nullptr;
};

TEST_F(DiaryNavigatorTest, AFileWithoutEntriesShowsTheRangesAndListsEverything)
{
    OpenNavigator();
    QTreeWidgetItem* root = Tree().topLevelItem(0);
    ASSERT_EQ(Tree().topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), QStringLiteral("All Diary Entries"));
    // With no entries there are no year nodes, so the five ranges are the root's only children.
    QStringList kinds;
    for (int i = 0; i < root->childCount(); ++i)
        kinds << root->child(i)->text(0);
    EXPECT_EQ(kinds, (QStringList {"Today", "Current Month", "Current Year", "Last 7 Days", "Last 30 Days"}));
    EXPECT_TRUE(root->isSelected());
    // An empty condition means that the root sets no limit on the dates.
    EXPECT_TRUE(navigator_->DateView()->GetDateCondition().isEmpty());
    EXPECT_EQ(host_->caption, QStringLiteral("Diary"));
    EXPECT_EQ(Page().GetDataSet()->DataSet().RecordCount(), 0);
}

TEST_F(DiaryNavigatorTest, EachRangeListsTheEntriesOfItsDaysByTheClock)
{
    // The days sit on both sides of each limit. Today counts as the first day, so the last 7 days
    // run from 14 to 20 May and leave out the 13th, and the last 30 run from 21 April and leave
    // out the 20th. The end of May is in the current month but still to come, so neither of the
    // two lists it.
    const struct {
        const char* title;
        QDate day;
    } entries[] = {
        {"today", {2024, 5, 20}},
        {"6 days ago", {2024, 5, 14}},
        {"7 days ago", {2024, 5, 13}},
        {"29 days ago", {2024, 4, 21}},
        {"30 days ago", {2024, 4, 20}},
        {"month start", {2024, 5, 1}},
        {"month end", {2024, 5, 31}},
        {"year start", {2024, 1, 1}},
        {"last year", {2023, 12, 31}},
        {"next year", {2025, 1, 1}},
    };
    for (const auto& entry : entries)
        SaveEntry(QString::fromLatin1(entry.title), entry.day);
    // In range for several nodes, yet expected in none of the lists, because binned entries don't
    // count.
    SaveEntry(QStringLiteral("binned today"), {2024, 5, 20}, true);
    const struct {
        const char* node;
        int data;
        QStringList listed;
    } cases[] = {
        {"Today", TDiaryDateRanges::KindNodeData(ddrkToday), {"today"}},
        {"Current Month", TDiaryDateRanges::KindNodeData(ddrkCurrentMonth),
            {"6 days ago", "7 days ago", "month end", "month start", "today"}},
        {"Current Year", TDiaryDateRanges::KindNodeData(ddrkCurrentYear),
            {"29 days ago", "30 days ago", "6 days ago", "7 days ago", "month end", "month start", "today",
                "year start"}},
        {"Last 7 Days", TDiaryDateRanges::KindNodeData(ddrkLast7Days), {"6 days ago", "today"}},
        {"Last 30 Days", TDiaryDateRanges::KindNodeData(ddrkLast30Days),
            {"29 days ago", "6 days ago", "7 days ago", "month start", "today"}},
        {"the year 2023", TDiaryDateRanges::YearNodeData(2023), {"last year"}},
        {"April 2024", TDiaryDateRanges::MonthNodeData(2024, 4), {"29 days ago", "30 days ago"}},
        {"All", TDiaryDateRanges::KindNodeData(ddrkAll),
            {"29 days ago", "30 days ago", "6 days ago", "7 days ago", "last year", "month end",
                "month start", "next year", "today", "year start"}},
    };
    OpenNavigator();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        ClickNode(c.data);
        EXPECT_EQ(ListedTitles(), c.listed);
        EXPECT_EQ(host_->caption, QStringLiteral("Diary"));
    }
    // The ranges follow the clock, not the day the view was made.
    clock_.Set(QDateTime(QDate(2024, 4, 21), QTime(9, 0)));
    // With the clock at 21 April, "29 days ago" is the entry of that very day.
    ClickNode(TDiaryDateRanges::KindNodeData(ddrkToday));
    EXPECT_EQ(ListedTitles(), QStringList {"29 days ago"});
}

TEST_F(DiaryNavigatorTest, AnEntryInANewMonthBringsItsYearAndMonthInOrder)
{
    // The seeds leave gaps before, between and after the existing months and years for the steps
    // to fill.
    for (const QDate day : {QDate(2024, 3, 5), QDate(2024, 7, 1), QDate(2026, 1, 9)})
        SaveEntry(QStringLiteral("seed"), day);
    OpenNavigator();
    ASSERT_EQ(YearsAndMonths(), (QStringList {"2024[3,7]", "2026[1]"}));
    const struct {
        const char* what;
        QDate day;
        QStringList expected;
    } steps[] = {
        {"a month known already", {2024, 3, 28}, {"2024[3,7]", "2026[1]"}},
        {"before a later month of its year", {2024, 5, 2}, {"2024[3,5,7]", "2026[1]"}},
        {"after its year's last month", {2024, 9, 30}, {"2024[3,5,7,9]", "2026[1]"}},
        {"a year between two", {2025, 2, 1}, {"2024[3,5,7,9]", "2025[2]", "2026[1]"}},
        {"a year after all", {2031, 3, 14}, {"2024[3,5,7,9]", "2025[2]", "2026[1]", "2031[3]"}},
        {"a year before all", {2023, 12, 31}, {"2023[12]", "2024[3,5,7,9]", "2025[2]", "2026[1]", "2031[3]"}},
        {"the last year's earlier month", {2031, 1, 1},
            {"2023[12]", "2024[3,5,7,9]", "2025[2]", "2026[1]", "2031[1,3]"}},
    };
    // The steps build on each other: each expected tree includes the months added by the steps
    // before it, so their order matters.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        SaveEntry(QStringLiteral("new"), step.day);
        EXPECT_EQ(YearsAndMonths(), step.expected);
    }
    // The kinds stay in front of the years.
    EXPECT_EQ(Tree().topLevelItem(0)->child(5)->text(0), QStringLiteral("2023"));

    // An entry moved to another month brings that month; one moved to the bin leaves its month.
    const int moved = SaveEntry(QStringLiteral("moved"), {2026, 1, 2});
    auto entry = TDomainObject::Create<TDiary>(moved);
    entry->SetDate(TDateUtils::EncodeDate(2026, 8, 8));
    entry->Save();
    EXPECT_TRUE(YearsAndMonths().contains(QStringLiteral("2026[1,8]")));
    entry->Delete();
    // Saving and deleting add months but take none away; an empty month goes when the tree is
    // built anew, as the next test shows.
    EXPECT_TRUE(YearsAndMonths().contains(QStringLiteral("2026[1,8]")));
}

TEST_F(DiaryNavigatorTest, TheChosenNodeSurvivesReopeningTheFile)
{
    const int march = SaveEntry(QStringLiteral("march"), {2031, 3, 9});
    SaveEntry(QStringLiteral("may"), {2024, 5, 2});
    const struct {
        const char* what;
        int chosen;
        int restored;
    } cases[] = {
        {"a month", TDiaryDateRanges::MonthNodeData(2031, 3), TDiaryDateRanges::MonthNodeData(2031, 3)},
        {"a year", TDiaryDateRanges::YearNodeData(2024), TDiaryDateRanges::YearNodeData(2024)},
        {"a range", TDiaryDateRanges::KindNodeData(ddrkLast7Days),
            TDiaryDateRanges::KindNodeData(ddrkLast7Days)},
        {"the root", TDiaryDateRanges::KindNodeData(ddrkAll), TDiaryDateRanges::KindNodeData(ddrkAll)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenNavigator();
        ClickNode(c.chosen);
        // The navigator writes its chosen node as it goes, so the host has to be destroyed while
        // the file is still open.
        host_.reset();
        ReopenFile();
        OpenNavigator();
        EXPECT_EQ(navigator_->DateView()->GetSelectedNodeData(), c.restored);
        host_.reset();
    }
    // A month whose entries went is not in the rebuilt tree: the root is chosen instead.
    OpenNavigator();
    ClickNode(TDiaryDateRanges::MonthNodeData(2031, 3));
    host_.reset();
    // This was the only entry of March 2031. It goes while no navigator is open, so the change is
    // seen when the next tree is built.
    TDomainObject::Create<TDiary>(march)->Delete();
    ReopenFile();
    OpenNavigator();
    EXPECT_EQ(navigator_->DateView()->GetSelectedNodeData(), TDiaryDateRanges::KindNodeData(ddrkAll));
}

TEST_F(DiaryNavigatorTest, TheGroupViewListsByGroupAndOnlyItAnswersTheGroupCommands)
{
    const int trips = NewFolder(diaryType_, QStringLiteral("Trips"));
    // No date is set, yet the Today node lists this entry below, so a new entry takes the clock's
    // day.
    auto inGroup = TDomainObject::Create<TDiary>(NullInteger);
    inGroup->SetTitle(QStringLiteral("in trips"));
    inGroup->GetFolders().AddFolderByID(trips);
    inGroup->Save();
    SaveEntry(QStringLiteral("elsewhere"), {2024, 5, 20}, QStringLiteral("Walked along the river"),
        TDiaryIconKind::Fine);
    OpenNavigator();
    ClickNode(TDiaryDateRanges::KindNodeData(ddrkToday));
    EXPECT_EQ(ListedTitles(), (QStringList {"elsewhere", "in trips"}));
    // The group view isn't made until it is asked for, so it is null while the date view is the
    // only one used.
    EXPECT_EQ(navigator_->FolderView(), nullptr);
    EXPECT_TRUE(navigator_->CanNewFolder());
    EXPECT_FALSE(navigator_->CanDeleteFolder());
    EXPECT_FALSE(navigator_->CanSortFolders());
    EXPECT_EQ(navigator_->GetCurrentFolderID(), NullInteger);
    // Lets pending layout and paint events run, so that the picture shows the finished window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(SavedScreenshot(*host_, QStringLiteral("diary/date-view.png")));

    navigator_->SetDiaryViewKind(dvkFolderView);
    // The choice of view is kept in the data file's options, so it belongs to the file.
    EXPECT_EQ(TFileOptions::GetInstance()->GetGeneralOptions().DiaryViewKind, dvkFolderView);
    ASSERT_NE(navigator_->FolderView(), nullptr);
    EXPECT_TRUE(navigator_->FolderView()->isVisible());
    EXPECT_FALSE(navigator_->DateView()->isVisible());
    // The group view shows a fresh page of all entries, without the date view's range.
    EXPECT_EQ(ListedTitles(), (QStringList {"elsewhere", "in trips"}));
    QTreeWidget* groups = navigator_->FolderView()->FolderTree();
    QTreeWidgetItem* tripsNode = TTreeViewUtils::FindNodeByData(groups, trips);
    ASSERT_NE(tripsNode, nullptr);
    QTest::mouseClick(groups->viewport(), Qt::LeftButton, {}, groups->visualItemRect(tripsNode).center());
    // The current group is now the clicked one, where the date view answered NullInteger; that is
    // what makes deleting a group possible.
    EXPECT_EQ(navigator_->GetCurrentFolderID(), trips);
    EXPECT_TRUE(navigator_->CanDeleteFolder());
    EXPECT_EQ(ListedTitles(), QStringList {"in trips"});
    EXPECT_EQ(host_->caption, QStringLiteral("Trips"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(SavedScreenshot(*host_, QStringLiteral("diary/group-view.png")));

    // Back in the date view its own node still holds.
    navigator_->SetDiaryViewKind(dvkDateView);
    // Each view keeps its own selection: the click on the group left the date view at Today, and
    // its range applies to the list again.
    EXPECT_EQ(navigator_->DateView()->GetSelectedNodeData(), TDiaryDateRanges::KindNodeData(ddrkToday));
    EXPECT_EQ(ListedTitles(), (QStringList {"elsewhere", "in trips"}));
    EXPECT_FALSE(navigator_->CanDeleteFolder());
}

TEST_F(DiaryNavigatorTest, APageThatRefusesToGoKeepsTheNodeAndSaysWhyOnce)
{
    OpenNavigator();
    ClickNode(TDiaryDateRanges::KindNodeData(ddrkToday));
    // The host hands this text back from CanLeaveWorkPage, and a text that isn't empty refuses the
    // change of page.
    host_->refusal = QStringLiteral("Finish the entry first.");
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    ClickNode(TDiaryDateRanges::KindNodeData(ddrkLast7Days));
    // Delivers the events still posted to the date view, so the checks see the node and the
    // message count after it has dealt with the refusal.
    QCoreApplication::sendPostedEvents(navigator_->DateView());
    EXPECT_EQ(navigator_->DateView()->GetSelectedNodeData(), TDiaryDateRanges::KindNodeData(ddrkToday));
    // One question in the script means that going back to the old node did not ask the page again.
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Finish the entry first."));
}

} // namespace
} // namespace morvallin::test
