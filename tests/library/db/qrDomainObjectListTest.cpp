/*
 * Checks a list that copies rows of one table into domain objects, collects edits, additions and
 * delete marks in memory, and writes them out in one go. The fixture puts Anna and Bert into the
 * table and then loads the list, so Anna is member 0 and Bert is member 1. Tests change members
 * through the list, call ApplyChanges, and then read the table back by ID to compare it with the
 * objects. The last test leaves the list aside and builds a single object straight from a query
 * row.
 */
#include "qrDomainObjectList.h"

#include "DatabaseError.h"
#include "DomainTestFile.h"
#include "qrDataSchema.h"
#include "qrDomainDataSet.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// The cast is unchecked, so the list must hold TTestItem objects. An index past the end throws
// from GetObject before the cast is reached.
TTestItem& member(TDomainObjectList& list, int index)
{
    return static_cast<TTestItem&>(list.GetObject(index));
}

TTestItem& addNew(TDomainObjectList& list, const QString& name)
{
    // NullInteger instead of an ID makes a new object that has no row yet.
    TDomainPtr<TTestItem> item = TDomainObject::Create<TTestItem>(NullInteger);
    item->SetName(name);
    // The reference has to be taken before the move, because item no longer owns the object
    // afterwards. The object itself stays where it is, so the reference is good for as long as the
    // list keeps the member.
    TTestItem& added = *item;
    list.Add(std::move(item));
    return added;
}

class qrDomainObjectListTest : public DomainTest
{
protected:
    void SetUp() override
    {
        DomainTest::SetUp();
        anna_ = InsertRow(QStringLiteral("Anna"), 1);
        bert_ = InsertRow(QStringLiteral("Bert"), 2);
        // Loading comes after both inserts, since the list holds the rows found at this moment and
        // does not pick up later ones.
        list_ = LoadList();
    }

    std::unique_ptr<TDomainObjectList> LoadList()
    {
        // The data set is gone when this function returns, so the members must be able to live
        // without it.
        TDomainDataSet dataSet(OpenItems(), TTestItem::ClassType());
        return std::make_unique<TDomainObjectList>(dataSet);
    }

    TTestItem& Member(int index) { return member(*list_, index); }
    TTestItem& AddNew(const QString& name) { return addNew(*list_, name); }
    // Asks the table and not the list, so a test sees what was really written.
    QString NameOf(int id) { return ValueOf(id, QStringLiteral("C_Name")).toString(); }

    int anna_ = 0;
    int bert_ = 0;
    std::unique_ptr<TDomainObjectList> list_;
};

} // namespace

TEST_F(qrDomainObjectListTest, LoadedMembersAreUnchangedCopies)
{
    ASSERT_EQ(list_->Count(), 2);
    EXPECT_EQ(Member(1).GetName(), QStringLiteral("Bert"));
    EXPECT_TRUE(Member(0).IsStandalone());
    EXPECT_FALSE(list_->IsModified());
    // Two members have the indexes 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(list_->GetObject(2), EListError);
}

TEST_F(qrDomainObjectListTest, MembershipContracts)
{
    // This object has Anna's ID but was created apart from the list. Membership goes by the object
    // itself and not by its ID, so marking it is refused.
    TDomainPtr<TTestItem> stranger = TDomainObject::Create<TTestItem>(anna_);
    EXPECT_THROW(list_->MarkDeleted(*stranger), EAssertionFailed);
    TDomainObject& member = list_->GetObject(0);
    list_->MarkDeleted(member);
    // Marking the same member again is allowed and changes nothing.
    list_->MarkDeleted(member);
    EXPECT_TRUE(list_->IsMarkedDeleted(member));
    EXPECT_EQ(list_->Count(), 2); // marked members stay in the list
}

TEST_F(qrDomainObjectListTest, WhatCountsAsModified)
{
    struct TCase {
        const char* name;
        std::function<void(TDomainObjectList&)> change;
        bool modified;
    };
    // Marking works both ways: a saved member then has a row to delete, while a new one no longer
    // has anything to write, which leaves the list unmodified.
    const TCase cases[] = {
        {"a member edited", [](TDomainObjectList& l) { member(l, 0).SetValue(7); }, true},
        {"a saved member marked", [](TDomainObjectList& l) { l.MarkDeleted(member(l, 1)); }, true},
        {"a new member marked",
            [](TDomainObjectList& l) { l.MarkDeleted(addNew(l, QStringLiteral("Carl"))); }, false},
        {"an unsaved new member", [](TDomainObjectList& l) { addNew(l, QStringLiteral("Carl")); }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case keeps one case's changes out of the next. Nothing is applied,
        // so each load finds the same two rows.
        const std::unique_ptr<TDomainObjectList> list = LoadList();
        c.change(*list);
        EXPECT_EQ(list->IsModified(), c.modified);
    }
}

TEST_F(qrDomainObjectListTest, ApplyChangesDeletesMarkedSavesModifiedAndSkipsTheRest)
{
    // The four members take one path each: Bert is updated, Anna deleted, Carl inserted, and Dora,
    // new and marked, is neither inserted nor deleted.
    Member(1).SetValue(20);
    list_->MarkDeleted(Member(0));
    TTestItem& fresh = AddNew(QStringLiteral("Carl"));
    TTestItem& dropped = AddNew(QStringLiteral("Dora"));
    list_->MarkDeleted(dropped);
    list_->ApplyChanges();

    EXPECT_TRUE(ValueOf(anna_, QStringLiteral("C_ID")).isNull());
    EXPECT_EQ(ValueOf(bert_, QStringLiteral("C_Value")).toInt(), 20);
    // The ID is read after applying, because a new object has none until it is saved.
    EXPECT_EQ(NameOf(fresh.GetID()), QStringLiteral("Carl"));
    EXPECT_TRUE(dropped.IsNew());
    // Two rows less Anna plus Carl makes two.
    EXPECT_EQ(CountRows(), 2);
    EXPECT_FALSE(list_->GetObject(1).GetModified());
}

TEST_F(qrDomainObjectListTest, AMemberTakesTheNameOfOneBeingDeleted)
{
    list_->MarkDeleted(Member(0));
    Member(1).SetName(QStringLiteral("Anna"));
    // The members' own unique check does not count the marked member...
    EXPECT_NO_THROW(list_->Validate(Member(1)));
    // ...and the table's unique index sees the delete before the rename.
    list_->ApplyChanges();
    // Bert's row keeps its ID and takes over the freed name.
    EXPECT_EQ(NameOf(bert_), QStringLiteral("Anna"));
    EXPECT_EQ(CountRows(), 1);
}

TEST_F(qrDomainObjectListTest, ValidateFindsDuplicatesAmongTheMembers)
{
    TTestItem& fresh = AddNew(QStringLiteral("Bert"));
    EXPECT_THROW(list_->Validate(fresh), EqrDupFieldValueException);
    list_->MarkDeleted(Member(1));
    // The table still holds Bert's row here, as nothing was applied. The check passes because it
    // looks at the unmarked members.
    EXPECT_NO_THROW(list_->Validate(fresh));
}

TEST_F(qrDomainObjectListTest, AFailingApplyLeavesNothingHalfApplied)
{
    list_->MarkDeleted(Member(0));
    TTestItem& fresh = AddNew(QStringLiteral("Carl"));
    AddNew(QStringLiteral("Bert")); // the table's unique index refuses it
    // By now Anna may be deleted and Carl inserted, so the failure on the second Bert has to undo
    // work already done.
    EXPECT_THROW(list_->ApplyChanges(), EqrDBException);

    EXPECT_EQ(CountRows(), 2);
    EXPECT_EQ(NameOf(anna_), QStringLiteral("Anna"));
    // The object goes back along with the table. If it still counted as saved, the next apply
    // would not insert Carl.
    EXPECT_TRUE(fresh.IsNew());
    EXPECT_TRUE(fresh.GetModified());

    // Once the clash is gone the same list applies in full.
    list_->MarkDeleted(list_->GetObject(3));
    list_->ApplyChanges();
    // Anna's mark survived the failure, so this apply deletes her row and inserts Carl: 2 - 1 + 1
    // = 2.
    EXPECT_EQ(CountRows(), 2);
    EXPECT_EQ(NameOf(fresh.GetID()), QStringLiteral("Carl"));
}

// A list read in one query makes its objects from its rows: none reads its row again by its key, and
// each saves back to the table, not into the list's rows.
TEST_F(qrDomainObjectListTest, AnObjectMadeFromAListRowReadsNothingAgainAndSavesToItsRow)
{
    const IDataSetSourcePtr rows = OpenItems();
    rows->Last();
    std::vector<int> loadedByKey;
    // Notes each ID the mapper loads by key, so an empty vector shows that the object was filled
    // from the row alone.
    TTestItemMapper::onLoad = [&loadedByKey](int id) { loadedByKey.push_back(id); };

    TDomainPtr<TTestItem> item = TDomainObject::CreateFromRow<TTestItem>(*rows);
    EXPECT_TRUE(loadedByKey.empty());
    EXPECT_EQ(item->GetID(), bert_);
    EXPECT_EQ(item->GetName(), QStringLiteral("Bert"));
    EXPECT_FALSE(item->IsNew());
    EXPECT_FALSE(item->GetModified());
    EXPECT_TRUE(item->IsStandalone());

    item->SetValue(7);
    item->Save();
    EXPECT_EQ(ValueOf(bert_, QStringLiteral("C_Value")).toInt(), 7);
    EXPECT_EQ(CountRows(), 2);
    // The table now has 7, while the query's own row keeps the 2 it was read with.
    EXPECT_EQ(rows->FieldByName(QStringLiteral("C_Value")).AsInteger(), 2);
}

} // namespace morvallin::test
