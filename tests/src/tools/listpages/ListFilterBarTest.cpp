#include "ListPagesFixture.h"
#include "NavBar.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainFrm.h"

#include <QRadioButton>
#include <QTest>

namespace morvallin::test
{
namespace
{

class ListFilterBarTest : public ListPagesFixture
{
protected:
    QRadioButton* Choice(const char* name) const
    {
        return window_->NavBar()->ActivePanel()->findChild<QRadioButton*>(QString::fromLatin1(name));
    }

    // The distinct titles shown, sorted.
    QStringList DistinctShown() const
    {
        QStringList titles = ShownTitles();
        titles.removeDuplicates();
        titles.sort();
        return titles;
    }
};

TEST_F(ListFilterBarTest, EachChoiceOfTheFilterBarsListsTheRecordsItAdmits)
{
    // Monday 1 February 2027: the weekly meeting is on Mondays, the rent on the first of each month, the
    // festival later in February, the dentist was in December; a task was due the day before, another in
    // December, and one is completed. The event list lists occurrences.
    const QStringList allTasks {"Book the flights", "Choose a destination", "Plan the summer trip",
        "Renew the passport", "Water the plants"};
    const QStringList allEvents {"Dentist", "Lantern Festival dinner", "Pay the rent", "Team meeting"};
    const struct {
        const char* panel;
        const char* choice;
        QStringList shown;
    } rows[] = {
        {"pnlTask", "rbCompleted", {"Renew the passport"}},
        {"pnlTask", "rbNotCompleted",
            {"Book the flights", "Choose a destination", "Plan the summer trip", "Water the plants"}},
        {"pnlTask", "rbOverdue", {"Choose a destination", "Water the plants"}},
        {"pnlTask", "rbNotOverdue", {"Book the flights", "Plan the summer trip"}},
        {"pnlTask", "rbCurrentMonth", {"Book the flights"}},
        {"pnlTask", "rbHighPriority", {}},
        {"pnlTask", "rbAll", allTasks},
        {"pnlEvent", "rbNotOverdue", {"Lantern Festival dinner", "Pay the rent", "Team meeting"}},
        {"pnlEvent", "rbOverdue", {"Dentist"}},
        {"pnlEvent", "rbToday", {"Pay the rent", "Team meeting"}},
        {"pnlEvent", "rbAll", allEvents},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.panel) + " " + row.choice);
        ShowPanel(row.panel);
        QRadioButton* choice = Choice(row.choice);
        ASSERT_NE(choice, nullptr);
        QTest::mouseClick(choice, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(choice->isChecked());
        EXPECT_EQ(DistinctShown(), row.shown);
    }
}

TEST_F(ListFilterBarTest, TheChoiceIsKeptPerGroupAcrossPageSwitches)
{
    ShowPanel("pnlTask");
    QTest::mouseClick(Choice("rbCompleted"), Qt::LeftButton);
    Settle();
    ShowPanel("pnlContact");
    ShowPanel("pnlTask");
    EXPECT_TRUE(Choice("rbCompleted")->isChecked());
    EXPECT_EQ(DistinctShown(), QStringList {"Renew the passport"});
}

} // namespace
} // namespace morvallin::test
