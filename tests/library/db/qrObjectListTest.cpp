/*
 * Pins down who frees the items of the object lists and what the lists announce. Items count their
 * destructions in an int that belongs to the test, so an expected count shows exactly when a list
 * let go of an item. TCopyingList supplies the clones that assigning between owning lists needs,
 * and TWatchedList records the hooks of the announcing list. The counter is declared before the
 * items and lists in each test, because the items' destructors write to it.
 */
#include "qrObjectList.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// An item that reports its destruction.
class TItem
{
public:
    TItem(int value, int& freed)
        : value_(value)
        , freed_(freed)
    {
    }
    ~TItem() { ++freed_; }
    int Value() const { return value_; }
    int& Freed() const { return freed_; }

private:
    int value_;
    int& freed_;
};

class TCopyingList : public TqrObjectList<TItem>
{
public:
    using TqrObjectList::TqrObjectList;
    // The clone shares the original's counter, so destroying either one shows in the same number.
    TItem* CloneItem(int index) const override
    {
        return new TItem(GetItem(index)->Value(), GetItem(index)->Freed());
    }
};

// Records what a TqrObjectListEx announces.
class TWatchedList : public TqrObjectListEx<TItem>
{
public:
    using TqrObjectListEx::TqrObjectListEx;
    std::vector<int> deleting;
    int changes = 0;

protected:
    // Reads the item, so the list has to call this while the item is still alive.
    void ItemDeleting(TItem* item) override { deleting.push_back(item->Value()); }
    void Changed() override { ++changes; }
};

} // namespace

TEST(qrObjectList, OwningListFreesWhatItLetsGo)
{
    int freed = 0;
    {
        TqrObjectList<TItem> list;
        EXPECT_TRUE(list.OwnsObjects());
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(list.Add(new TItem(i, freed)), i);
        list.Delete(0);
        EXPECT_EQ(freed, 1);
        // The list now holds 1 to 5. Remove answers the index at which the item stood, here 0, and
        // frees the item as Delete does.
        EXPECT_EQ(list.Remove(list.GetItem(0)), 0);
        EXPECT_EQ(freed, 2);
        list.SetItem(0, new TItem(10, freed));
        EXPECT_EQ(freed, 3);
        // Freeing the old item without comparing it first would leave the list holding a dead
        // pointer.
        list.SetItem(0, list.GetItem(0));
        EXPECT_EQ(freed, 3) << "putting an item where it is frees nothing";
        // The list is 10, 3, 4, 5 before this and 4, 3, 10, 5 after it; nothing is freed.
        list.Exchange(0, 2);
        EXPECT_EQ(list.GetItem(0)->Value(), 4);
        EXPECT_EQ(list.GetItem(2)->Value(), 10);
        list.Clear();
        // Three were freed before and four items were left, which makes 7.
        EXPECT_EQ(freed, 7);
        // Left in the list on purpose: the destructor has to free it, taking the count to 8.
        list.Add(new TItem(1, freed));
    }
    EXPECT_EQ(freed, 8);
}

TEST(qrObjectList, ReferencingListFreesNothing)
{
    int freed = 0;
    TItem a(1, freed);
    TItem b(2, freed);
    {
        TqrObjectList<TItem> list(false);
        list.Add(&a);
        list.Add(&b);
        list.Add(&a);
        // The same item may stand in a list twice. Remove takes out the first match only: a, b, a
        // becomes b, a, so the next search finds a at 1.
        EXPECT_EQ(list.Remove(&a), 0);
        EXPECT_EQ(list.IndexOf(&a), 1);
        list.SetItem(0, &a);
        list.Delete(0);
        list.Clear();
    }
    // Checked while a and b are still in scope, as their own destructors raise the count later.
    EXPECT_EQ(freed, 0);
}

TEST(qrObjectList, RemoveOfAnAbsentItemChangesNothing)
{
    int freed = 0;
    TItem stranger(9, freed);
    TqrObjectList<TItem> list;
    list.Add(new TItem(1, freed));
    EXPECT_EQ(list.Remove(&stranger), -1);
    EXPECT_EQ(list.Count(), 1);

    TWatchedList watched;
    watched.Add(new TItem(1, freed));
    // Add has set the flag, so it is cleared here; if it were set afterwards, Remove would have
    // done it.
    watched.SetModified(false);
    EXPECT_EQ(watched.Remove(&stranger), -1);
    EXPECT_FALSE(watched.Modified());
    EXPECT_TRUE(watched.deleting.empty());
}

TEST(qrObjectList, IndexesOutsideTheListRaise)
{
    int freed = 0;
    TqrObjectList<TItem> list;
    list.Add(new TItem(1, freed));
    EXPECT_THROW(list.GetItem(1), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    // The index is one past the last item: SetItem replaces an item and does not append.
    EXPECT_THROW(list.SetItem(1, nullptr), EListError);
    EXPECT_THROW(list.Exchange(0, 1), EListError);
    EXPECT_EQ(list.Count(), 1);
}

TEST(qrObjectList, AssignSharesOrCopiesItems)
{
    int freed = 0;
    TItem a(1, freed);
    TqrObjectList<TItem> referencing(false);
    referencing.Add(&a);
    TqrObjectList<TItem> otherReferencing(false);
    otherReferencing.Assign(referencing);
    // A list that does not own its items can share them, so the very same pointer arrives.
    EXPECT_EQ(otherReferencing.GetItem(0), &a);

    TqrObjectList<TItem> owning;
    // Both lists must agree on ownership, and the check holds in either direction.
    EXPECT_THROW(owning.Assign(referencing), EAssertionFailed);
    EXPECT_THROW(referencing.Assign(owning), EAssertionFailed);

    TCopyingList copies;
    copies.Add(new TItem(7, freed));
    TCopyingList target;
    target.Add(new TItem(3, freed));
    // The target frees its 3 and receives a clone of 7. The two lists then own separate items, so
    // neither frees the other's.
    target.Assign(copies);
    EXPECT_EQ(freed, 1) << "the old item went";
    ASSERT_EQ(target.Count(), 1);
    EXPECT_NE(target.GetItem(0), copies.GetItem(0));
    EXPECT_EQ(target.GetItem(0)->Value(), 7);
}

TEST(qrObjectList, AssignBetweenOwningListsNeedsClones)
{
    int freed = 0;
    TqrObjectList<TItem> empty;
    TqrObjectList<TItem> target;
    target.Add(new TItem(1, freed));
    // Plain owning lists can be assigned from an empty one, since no item has to be cloned; the
    // target is still emptied.
    target.Assign(empty);
    EXPECT_EQ(target.Count(), 0);

    TqrObjectList<TItem> source;
    source.Add(new TItem(2, freed));
    // One item is enough to need CloneItem, which this class does not override.
    EXPECT_THROW(target.Assign(source), EAssertionFailed);
}

TEST(qrObjectListEx, AnnouncesEveryChange)
{
    int freed = 0;
    TWatchedList list;
    EXPECT_FALSE(list.Modified());
    for (int i = 1; i <= 3; ++i)
        list.Add(new TItem(i, freed));
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(list.changes, 3);

    list.SetModified(false);
    list.SetItem(1, list.GetItem(1));
    EXPECT_FALSE(list.Modified());
    EXPECT_EQ(list.changes, 3) << "the item already at the index is no change";

    list.Exchange(0, 2);
    EXPECT_TRUE(list.Modified());
    EXPECT_EQ(list.changes, 4);

    list.changes = 0;
    list.Clear();
    // The exchange left 3, 2, 1, and Clear works from the end, announcing each item and each
    // change separately.
    EXPECT_EQ(list.deleting, (std::vector<int> {1, 2, 3})) << "the last item first (3 and 1 were exchanged)";
    EXPECT_EQ(list.changes, 3);
    EXPECT_EQ(freed, 3);

    list.changes = 0;
    list.Clear();
    EXPECT_EQ(list.changes, 0) << "an empty list announces nothing";
}

TEST(qrObjectListEx, DeletingIsAnnouncedBeforeTheItemGoes)
{
    int freed = 0;
    TWatchedList list;
    list.Add(new TItem(1, freed));
    list.Add(new TItem(2, freed));
    // The argument is evaluated before Remove begins, so the pointer is that of the item with
    // value 2.
    list.Remove(list.GetItem(1));
    EXPECT_EQ(list.deleting, std::vector<int> {2});
    EXPECT_EQ(freed, 1);
    EXPECT_THROW(list.Delete(5), EListError);
    // The index is checked before the announcement: the failed Delete adds nothing to the one
    // entry.
    EXPECT_EQ(list.deleting.size(), 1u);
}

TEST(qrObjectList, NoRefInterfacedListAnswersItsInterfaces)
{
    struct IAnswer {
        virtual ~IAnswer() = default;
        virtual int Answer() const = 0;
    };
    struct TAnsweringList : TNoRefInterfacedObjectList<TItem>, IAnswer {
        int Answer() const override { return 42; }
    };
    TAnsweringList list;
    // The lookup goes through the base class, as for a caller that does not know the concrete
    // list.
    TNoRefInterfacedObject& object = list;
    ASSERT_NE(object.GetInterface<IAnswer>(), nullptr);
    EXPECT_EQ(object.GetInterface<IAnswer>()->Answer(), 42);
    EXPECT_EQ(object.GetInterface<TqrObjectListEx<TItem>>(), nullptr);
}
