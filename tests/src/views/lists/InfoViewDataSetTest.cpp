/*
 * Checks the list data set against a real data file: which rows a mode loads, how an open set
 * follows records and groups that change, and how locating, filtering, removing and stepping
 * behave. SetUp fills the file with seven notes spread over the groups and the bin, and the tests
 * compare row IDs or titles with those members. Group, Deleted and AllNotes build the parameters,
 * which Open turns into a set. A test about following a change has to open its set before it makes
 * the change. Reading through RowIDs or RowTitles puts the cursor back, so checks do not disturb
 * the position under test.
 */
#include "ListFile.h"
#include "records/Folder.h"
#include "records/FolderUtils.h"
#include "records/InfoObjectMapperBase.h"
#include "records/InfoTypeMgr.h"
#include "secrets/Note.h"

#include <algorithm>

namespace morvallin::test
{
namespace
{

// Answers the acceptance test that the live data set asks on every notice.
class TAcceptanceProbe : public TInfoViewDataSet
{
public:
    using TInfoViewDataSet::Accepts;
    using TInfoViewDataSet::TInfoViewDataSet;
};

// Takes its list by value, so the caller's list keeps its order. Used where a test asks which rows
// are listed and no sort text settles their sequence.
QList<int> Sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Groups A (with A1 below it) and B, and notes in each, one in the default group and two in the bin.
class InfoViewDataSetTest : public ListFileTest
{
protected:
    // The order matters: the base opens the file with TNote in place, the type ID read from TNote
    // is needed to make groups, A must exist before A1 can name it as parent, and the groups must
    // exist before notes are put in them.
    void SetUp() override
    {
        ListFileTest::SetUp();
        noteType_ = TNote::ClassType().GetInfoTypeID();
        defaultFolder_ = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(noteType_);
        a_ = NewFolder(noteType_, QStringLiteral("A"));
        a1_ = NewFolder(noteType_, QStringLiteral("A1"), a_);
        b_ = NewFolder(noteType_, QStringLiteral("B"));
        inA_ = SaveNote(QStringLiteral("in A"), {a_});
        inA1_ = SaveNote(QStringLiteral("in A1"), {a1_});
        inB_ = SaveNote(QStringLiteral("in B"), {b_});
        inAandB_ = SaveNote(QStringLiteral("in A and B"), {a_, b_});
        inDefault_ = SaveNote(QStringLiteral("in default"));
        // Deleting keeps the note's tie to its group: once restored, this note is expected in the
        // list of group A again.
        deletedInA_ = SaveNote(QStringLiteral("deleted in A"), {a_}, true);
        deletedInA1_ = SaveNote(QStringLiteral("deleted in A1"), {a1_}, true);
    }

    TInfoViewDataSetParams Group(int folderID, bool withSubgroups) const
    {
        TInfoViewDataSetParams params;
        params.InfoClass = &TNote::ClassType();
        params.FolderID = folderID;
        params.IncludeSubFolders = withSubgroups;
        // The descendants are looked up while the parameters are built. For A this gives A1
        // without A itself; a group made later has to reach the set by its own following of
        // changes.
        if (withSubgroups)
            params.SubFolderIDs = TFolderUtils::GetDescendantFolderIDs(noteType_, folderID, false);
        return params;
    }
    // No group is named, so the bin is listed across groups: the deleted note of A and that of A1
    // both belong to it.
    TInfoViewDataSetParams Deleted() const
    {
        TInfoViewDataSetParams params;
        params.InfoClass = &TNote::ClassType();
        params.ShowDeleted = true;
        return params;
    }

    int noteType_ = 0;
    int defaultFolder_ = 0;
    int a_ = 0, a1_ = 0, b_ = 0;
    int inA_ = 0, inA1_ = 0, inB_ = 0, inAandB_ = 0, inDefault_ = 0, deletedInA_ = 0, deletedInA1_ = 0;
};

TEST_F(InfoViewDataSetTest, EachModeListsExactlyItsRecords)
{
    struct TCase {
        const char* Name;
        TInfoViewDataSetParams Params;
        QList<int> Expected;
    };
    // The notes outside the bin, which both the default group with subgroups and the list of all
    // records must show.
    const QList<int> undeleted {inA_, inA1_, inB_, inAandB_, inDefault_};
    const TCase cases[] {
        {"GroupAlone", Group(a_, false), {inA_, inAandB_}},
        {"GroupWithSubgroups", Group(a_, true), {inA_, inA1_, inAandB_}},
        // Without subgroups below it, the subgroup flag changes nothing.
        {"LeafWithSubgroups", Group(b_, true), {inB_, inAandB_}},
        {"DefaultGroupWithSubgroups",
            [this] {
                // The looked-up IDs are replaced by A alone, yet the notes of A1 and B are
                // expected too. The result is therefore more than the default group joined with
                // the groups named here.
                auto params = Group(defaultFolder_, true);
                // The default group lists every record once it has subgroups.
                params.SubFolderIDs = {a_};
                return params;
            }(),
            undeleted},
        {"AllRecords", AllNotes(), undeleted},
        {"RecycleBin", Deleted(), {deletedInA_, deletedInA1_}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto dataSet = Open(c.Params);
        // Both sides are sorted because these parameters carry no sort text, so the row sequence
        // is not part of the expectation.
        EXPECT_EQ(Sorted(RowIDs(*dataSet)), Sorted(c.Expected));
    }
}

TEST_F(InfoViewDataSetTest, SearchResultListsTheConditionsRowsAndNeverGainsNewOnes)
{
    // The pattern has no leading wildcard, so "deleted in A" does not match, while "in A", "in A
    // and B" and "in A1" do. The space sorts before the digit, which gives the sequence expected
    // below.
    const auto dataSet = FindDataSetClass(TNote::ClassType())
                             .CreateFromCondition(QStringLiteral("C_Title LIKE 'in A%'"), TNote::ClassType(),
                                 QStringLiteral(" ORDER BY C_Title"));
    EXPECT_EQ(RowTitles(*dataSet), (QStringList {"in A", "in A and B", "in A1"}));

    // This title meets the condition, yet it must stay out of the open result: a search result
    // keeps the records it found and does not test new ones.
    SaveNote(QStringLiteral("in A2"), {a_});
    auto renamed = TDomainObject::Create<TNote>(inA_);
    renamed->SetTitle(QStringLiteral("in A renamed"));
    renamed->Save();
    QStringList titles = RowTitles(*dataSet);
    // Where the renamed row ends up is not checked, only that it is still there with its new
    // title, so the titles are sorted first.
    titles.sort();
    EXPECT_EQ(titles, (QStringList {"in A and B", "in A renamed", "in A1"}));

    const auto everything
        = FindDataSetClass(TNote::ClassType()).CreateFromCondition(QString(), TNote::ClassType(), QString());
    // Without a condition the bin is not left out: seven notes from SetUp and "in A2" make eight.
    EXPECT_EQ(RowIDs(*everything).size(), 8);
}

TEST_F(InfoViewDataSetTest, AcceptanceAgreesWithWhatEachModeLoads)
{
    // The class object makes probes instead of the registered data sets, which is what makes the
    // static_cast to TAcceptanceProbe below valid.
    const TInfoViewDataSetClass probeClass = TInfoViewDataSetClass::Of<TAcceptanceProbe>();
    struct TMode {
        const char* Name;
        TInfoViewDataSetParams Params;
    };
    const TMode modes[] {
        {"GroupAlone", Group(a_, false)},
        {"GroupWithSubgroups", Group(a_, true)},
        {"OtherGroup", Group(b_, true)},
        {"Subgroup", Group(a1_, false)},
        {"DefaultGroup", Group(defaultFolder_, false)},
        {"AllRecords", AllNotes()},
        {"RecycleBin", Deleted()},
    };
    const QList<int> records {inA_, inA1_, inB_, inAandB_, inDefault_, deletedInA_, deletedInA1_};
    for (const TMode& mode : modes) {
        SCOPED_TRACE(mode.Name);
        auto probe = probeClass.Create(mode.Params);
        const QList<int> loaded = RowIDs(*probe);
        for (const int id : records) {
            SCOPED_TRACE(id);
            const auto record = TDomainObject::Create<TNote>(id, false);
            // Two separate paths have to agree: the rows that loading brings in and the answer for
            // a single record in memory. For example, the note in A1 must be refused by
            // "GroupAlone" and accepted by "GroupWithSubgroups". If they differed, a list would
            // change its contents on the next reload.
            EXPECT_EQ(static_cast<TAcceptanceProbe&>(*probe).Accepts(*record), loaded.contains(id));
        }
    }
}

TEST_F(InfoViewDataSetTest, FollowsSavedRecordsIntoAndOutOfTheList)
{
    // The three sets are opened before anything changes, so the checks below see what the notices
    // did to them and not a fresh load.
    const auto groupA = Open(Group(a_, true));
    const auto all = Open(AllNotes());
    const auto bin = Open(Deleted());

    // Saved with a group that the list does not show, a record leaves it.
    auto moved = TDomainObject::Create<TNote>(inA_);
    // Without clearing first, the note would be in A and B together and would rightly stay in this
    // list.
    moved->GetFolders().Clear();
    moved->GetFolders().AddFolderByID(b_);
    moved->Save();
    EXPECT_FALSE(RowIDs(*groupA).contains(inA_));

    // Into the bin: gone from the open lists at once, listed by the bin only after a reload.
    auto deleted = TDomainObject::Create<TNote>(inAandB_);
    deleted->Delete();
    EXPECT_FALSE(RowIDs(*groupA).contains(inAandB_));
    EXPECT_FALSE(RowIDs(*all).contains(inAandB_));
    EXPECT_FALSE(RowIDs(*bin).contains(inAandB_));

    // Restored: it leaves the bin and joins the lists that take it.
    auto restored = TDomainObject::Create<TNote>(deletedInA_);
    TInfoObjectMapper::RestoreInfo(*restored);
    EXPECT_FALSE(RowIDs(*bin).contains(deletedInA_));
    EXPECT_TRUE(RowIDs(*groupA).contains(deletedInA_));
    EXPECT_TRUE(RowIDs(*all).contains(deletedInA_));
}

TEST_F(InfoViewDataSetTest, FollowsSubgroupsMadeRenamedAndDeletedBelowTheListedGroup)
{
    const auto groupA = Open(Group(a_, true));
    // A2 lies two levels below A. The open set has to take it in because its parent A1 is already
    // among the subgroups.
    const int a2 = NewFolder(noteType_, QStringLiteral("A2"), a1_);
    EXPECT_EQ(Sorted(groupA->GetSubFolderIDs()), Sorted({a1_, a2}));

    const int inA2 = SaveNote(QStringLiteral("in A2"), {a2});
    // The parameters were built before A2 existed, so this row can appear only through the ID list
    // that the set extended itself.
    EXPECT_TRUE(RowIDs(*groupA).contains(inA2));

    auto movedAway = TDomainObject::Create<TFolder>(a2);
    // Moved below B, the group is no longer a descendant of A, and its ID has to leave the set
    // while A1 stays.
    movedAway->SetParentID(b_);
    movedAway->Save();
    EXPECT_EQ(groupA->GetSubFolderIDs(), QList<int> {a1_});

    const auto withoutSubgroups = Open(Group(a_, false));
    // A3 is a direct child of A, but a set opened without subgroups must not start collecting
    // them.
    NewFolder(noteType_, QStringLiteral("A3"), a_);
    EXPECT_TRUE(withoutSubgroups->GetSubFolderIDs().isEmpty());
}

TEST_F(InfoViewDataSetTest, RepeatedLocatesWalkTheMatchesAndWrap)
{
    // Typed "ab" matches the start of three of these without regard to case. The notes from SetUp
    // begin with "in" or "deleted" and do not get in the way.
    for (const char* title : {"abc", "xyz", "abd", "Abe"})
        SaveNote(QString::fromLatin1(title));
    const auto dataSet = Open(AllNotes());
    dataSet->SetSortText(QStringLiteral(" ORDER BY C_Title"));
    const auto current = [&] { return dataSet->GetCurrentObject().GetName(); };

    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        // Repeating the same text moves on from the current match: abc, abd, Abe, and the fourth
        // call wraps to abc.
        dataSet->ApplyLocateOrFilter(loftLocate, QStringLiteral("ab"));
        walked.append(current());
    }
    EXPECT_EQ(walked, (QStringList {"abc", "abd", "Abe", "abc"}));
    EXPECT_FALSE(dataSet->GetFiltered());

    // With a filter bar condition a locate always finds the first match.
    dataSet->SetFilter(QStringLiteral("C_Title <> 'xyz'"));
    dataSet->ApplyLocateOrFilter(loftLocate, QStringLiteral("ab"));
    // Without the filter condition this second call would stand on "abd"; here it must come back
    // to "abc".
    dataSet->ApplyLocateOrFilter(loftLocate, QStringLiteral("ab"));
    EXPECT_EQ(current(), QStringLiteral("abc"));
    EXPECT_TRUE(dataSet->SubFilter().isEmpty());
}

TEST_F(InfoViewDataSetTest, WhatTheUserTypesMatchesLiterally)
{
    // The titles come in pairs whose second one would slip in if a typed character acted as a
    // pattern: "100%" would also take "1000 ways", "a_" would take "axb", and "[x]" read as a
    // character set would take "x done".
    for (const char* title : {"100% sure", "1000 ways", "a_b", "axb", "[x] done", "x done"})
        SaveNote(QString::fromLatin1(title));
    const auto dataSet = Open(AllNotes());
    dataSet->SetSortText(QStringLiteral(" ORDER BY C_Title"));
    struct TCase {
        const char* Typed;
        QStringList Listed;
    };
    const TCase cases[] {
        {"100%", {"100% sure"}},
        {"a_", {"a_b"}},
        {"[x]", {"[x] done"}},
        {"A", {"a_b", "axb"}},
    };
    int changes = 0;
    dataSet->AddListChangedHandler([&changes](IInfoRecordNavigator&) { ++changes; });
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        changes = 0;
        // A new filter replaces the one before it. Were they combined, "[x]" after "a_" would list
        // nothing.
        dataSet->ApplyLocateOrFilter(loftFilter, QString::fromLatin1(c.Typed));
        EXPECT_EQ(RowTitles(*dataSet), c.Listed);
        EXPECT_EQ(changes, 1);
    }
    changes = 0;
    dataSet->CancelLocateOrFilter();
    // All rows are back: five undeleted notes from SetUp and the six made here.
    EXPECT_EQ(RowIDs(*dataSet).size(), 11);
    EXPECT_EQ(changes, 1);
}

TEST_F(InfoViewDataSetTest, RemovingRowsSavesTheEditPendingInTheList)
{
    const auto dataSet = Open(AllNotes());
    ASSERT_TRUE(dataSet->LocateByID(inB_));
    dataSet->Edit();
    // The new title is now in the edit buffer alone. The rows removed next are other ones, so the
    // edit must not be lost with them.
    dataSet->DataSet()
        .FieldByName(QStringLiteral("C_Title"))
        ->SetAsString(QStringLiteral("typed in the list"));

    dataSet->RemoveRows({inA_, inDefault_});

    EXPECT_EQ(Sorted(RowIDs(*dataSet)), Sorted({inA1_, inB_, inAandB_}));
    // Read from the table and not through the set, which would show the typed title even if it had
    // not been saved.
    EXPECT_EQ(ValueOf(QStringLiteral("T_Note"), inB_, QStringLiteral("C_Title")).toString(),
        QStringLiteral("typed in the list"));
    EXPECT_EQ(dataSet->GetCurrentObject().GetID(), inB_);
}

TEST_F(InfoViewDataSetTest, NavigatorAnswersStepThroughTheRowsFromARecord)
{
    const auto dataSet = Open(AllNotes());
    dataSet->SetSortText(QStringLiteral(" ORDER BY C_Title"));
    // "in A", "in A and B", "in A1", "in B", "in default"
    const QList<int> order = RowIDs(*dataSet);
    ASSERT_EQ(order.size(), 5);
    // Puts the cursor on the middle row, so the check further down can tell whether a question
    // moved it.
    dataSet->LocateByID(order[2]);

    // The answers depend on the ID passed in and not on the cursor, which stays on the third row
    // throughout.
    EXPECT_TRUE(dataSet->CanGoFirst(order[2]));
    EXPECT_FALSE(dataSet->CanGoFirst(order[0]));
    EXPECT_FALSE(dataSet->CanGoNext(order[4]));
    EXPECT_FALSE(dataSet->CanGoPrior(order[0]));
    EXPECT_TRUE(dataSet->CanGoLast(order[0]));
    // The answers leave the cursor where it was.
    EXPECT_EQ(dataSet->GetCurrentObject().GetID(), order[2]);

    EXPECT_EQ(dataSet->GetNextID(order[2]), order[3]);
    EXPECT_EQ(dataSet->GetPriorID(order[3]), order[2]);
    // A record no longer listed steps from the ends.
    EXPECT_EQ(dataSet->GetNextID(deletedInA_), order[0]);
    EXPECT_EQ(dataSet->GetPriorID(deletedInA_), order[4]);
    EXPECT_EQ(dataSet->GetLastID(order[0]), order[4]);
    EXPECT_EQ(dataSet->GetFirstID(order[4]), order[0]);
}

} // namespace
} // namespace morvallin::test
