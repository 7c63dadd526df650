/*
 * Checks what dragging a task onto another one does to the task tree, and when a drop is refused.
 * Each DropCase builds its tree in SetUp, performs one drag with DragAndDrop and compares the
 * tree's Outline with the expected one. A further test asks the tree's handler for the planned
 * move directly, without mouse events, and the last one covers deleted tasks.
 */
#include "TaskViewFixture.h"
#include "TreeList.h"
#include "lists/TaskTreeListEventHandler.h"

namespace morvallin::test
{
namespace
{

// Tasks A (with A1, A2, A3), B and C in manual order; a sorted tree adds A1a below A1 and is sorted
// by due date, which follows the order of the names.
struct DropCase {
    // Also used as the name of the test, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    bool sorted;
    const char* source;
    // nullptr: below the last row.
    const char* target;
    Qt::KeyboardModifiers keys;
    bool accepted;
    // The whole tree after an accepted drop, children in brackets. Left empty for a refused one,
    // where the tree is compared with its state before the drag.
    const char* outline;
};

class TaskTreeDropTest : public TaskViewTest, public testing::WithParamInterface<DropCase>
{
protected:
    void SetUp() override
    {
        TaskViewTest::SetUp();
        const bool sorted = GetParam().sorted;
        int day = 20;
        // Counts up before use, so A is due on 21 June, A1 on 22 June and so on, each task a day
        // after the one saved before it. This keeps the order by date equal to the order by name.
        const auto due = [&day](TTask& task) { task.SetEndTime(At(2024, 6, ++day)); };
        // A parent is saved before its children, since they need its ID.
        ids_["A"] = SaveTask(QStringLiteral("A"), NullInteger, due);
        ids_["A1"] = SaveTask(QStringLiteral("A1"), ids_["A"], due);
        if (sorted)
            ids_["A1a"] = SaveTask(QStringLiteral("A1a"), ids_["A1"], due);
        ids_["A2"] = SaveTask(QStringLiteral("A2"), ids_["A"], due);
        ids_["A3"] = SaveTask(QStringLiteral("A3"), ids_["A"], due);
        ids_["B"] = SaveTask(QStringLiteral("B"), NullInteger, due);
        ids_["C"] = SaveTask(QStringLiteral("C"), NullInteger, due);
        OpenPage(gvtTree);
        // Sorting is switched on after the page is open; with it the handler follows other rules,
        // as the sorted cases show.
        if (sorted)
            Tree().SetSortFields({{QStringLiteral("C_EndTime"), TGridSortOrder::Ascending}});
        Tree().expandAll();
    }

    // A null name becomes NullInteger, which DragAndDrop takes as the place below the last row. A
    // name that was not saved throws from at.
    int Id(const char* name) { return name ? ids_.at(name) : NullInteger; }

    std::map<std::string, int> ids_;
};

TEST_P(TaskTreeDropTest, DropsMoveTasksOrAreRefused)
{
    const DropCase& c = GetParam();
    // Taken before the drag, so a refused drop can be shown to have left the tree alone.
    const QString before = Outline();
    EXPECT_EQ(DragAndDrop(Id(c.source), Id(c.target), c.keys), c.accepted);
    EXPECT_EQ(Outline().toStdString(), c.accepted ? std::string(c.outline) : before.toStdString());
}

const Qt::KeyboardModifiers none = Qt::NoModifier;

// In manual order a plain drop goes before the target, Alt goes after it and Shift goes under it:
// A3 on A1 gives A(A3, A1, A2), while A1 on A3 with Alt gives A(A2, A3, A1). In a sorted tree the
// place among siblings comes from the date, so a drop can change just the parent: B on A1a joins
// it under A1, and moving A3 onto its sibling A2 does nothing.
INSTANTIATE_TEST_SUITE_P(Tasks, TaskTreeDropTest,
    testing::Values(DropCase {"shift_onto_a_top_level_task_makes_a_subtask", false, "B", "A",
                        Qt::ShiftModifier, true, "A(B, A1, A2, A3), C"},
        DropCase {"directly_above_its_own_next_sibling_changes_nothing", false, "A2", "A3", none, false, ""},
        DropCase {"alt_directly_below_its_own_previous_sibling_changes_nothing", false, "A2", "A1",
            Qt::AltModifier, false, ""},
        DropCase {"before_an_earlier_sibling", false, "A3", "A1", none, true, "A(A3, A1, A2), B, C"},
        DropCase {
            "alt_after_a_later_sibling", false, "A1", "A3", Qt::AltModifier, true, "A(A2, A3, A1), B, C"},
        DropCase {"before_a_task_of_another_parent", false, "C", "A2", none, true, "A(A1, C, A2, A3), B"},
        DropCase {"onto_its_own_subtask", false, "A", "A1", Qt::ShiftModifier, false, ""},
        DropCase {"onto_itself", false, "B", "B", Qt::ShiftModifier, false, ""},
        DropCase {"below_the_last_row_after_the_last_top_level_task", false, "A1", nullptr, none, true,
            "A(A2, A3), B, C, A1"},
        DropCase {"sorted_onto_a_deep_task_goes_under_its_parent", true, "B", "A1a", none, true,
            "A(A1(A1a, B), A2, A3), C"},
        DropCase {"sorted_onto_a_top_level_task_makes_a_subtask", true, "B", "C", none, true,
            "A(A1(A1a), A2, A3), C(B)"},
        DropCase {"sorted_among_its_own_siblings_changes_nothing", true, "A3", "A2", none, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The move a drop makes is the mapper's, with its arguments from the drop.
TEST_F(TaskViewTest, ADropAsksTheMapperToMoveNextToTheTarget)
{
    const int a = SaveTask(QStringLiteral("A"), NullInteger);
    const int a1 = SaveTask(QStringLiteral("A1"), a);
    const int b = SaveTask(QStringLiteral("B"), NullInteger);
    OpenPage(gvtTree);
    const TTaskTreeListEventHandler& handler = *page_->TreeHandler();
    // Builds the proposal a drop would make; a target of NullInteger becomes an invalid QVariant,
    // meaning no row was hit.
    const auto plan = [&](int source, int target, Qt::KeyboardModifiers keys) {
        TTreeDropProposal proposal;
        proposal.SourceKey = source;
        proposal.TargetKey = target == NullInteger ? QVariant() : QVariant(target);
        proposal.Modifiers = keys;
        return handler.PlanDrop(proposal);
    };
    // The third value is the parent the task ends up under: a for B dropped before A1, and
    // NullInteger for A1 dropped after the top-level B.
    EXPECT_EQ(plan(b, a, Qt::ShiftModifier), (TTaskTreeMove {b, true, a, true, a, false}));
    EXPECT_EQ(plan(b, a1, Qt::NoModifier), (TTaskTreeMove {b, true, a, false, a1, false}));
    EXPECT_EQ(plan(a1, b, Qt::AltModifier), (TTaskTreeMove {a1, true, NullInteger, true, b, false}));
    EXPECT_EQ(
        plan(a1, NullInteger, Qt::ShiftModifier), (TTaskTreeMove {a1, true, NullInteger, true, b, false}))
        << "below the last row Shift finds no task to go under";
    // A move that would leave everything in place gives no plan at all, which is how the drop
    // comes to be refused.
    EXPECT_FALSE(plan(b, a, Qt::AltModifier).has_value()) << "B stands directly after A";
}

TEST_F(TaskViewTest, NothingIsDroppedInTheRecycleBin)
{
    const int a = SaveTask(QStringLiteral("A"), NullInteger);
    const int b = SaveTask(QStringLiteral("B"), NullInteger);
    // Both tasks are deleted, so source and target are each in the bin and the drop cannot be
    // refused for mixing the two.
    TDomainObject::Create<TTask>(a)->Delete();
    TDomainObject::Create<TTask>(b)->Delete();
    OpenPage(gvtTree).ShowDeleted();
    page_->SetGridViewType(gvtTree);
    // Makes sure the target row is there, so the refusal below is not down to a missing row.
    ASSERT_TRUE(Node(a).isValid());
    EXPECT_FALSE(DragAndDrop(b, a, Qt::ShiftModifier));
}

} // namespace
} // namespace morvallin::test
