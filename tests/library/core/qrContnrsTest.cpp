/*
 * Exercises an object map keyed by strings, a string stack, an event list, an integer list, an
 * integer-to-text map, an interface lookup and a hash table. Ownership is made visible by a
 * counter that lives in the test and is shared by reference with the stored objects, so an owning
 * map must be gone before its counter is. The small containers are checked step by step against
 * literal results. The hash table is instead run beside a QHash through long random sequences, and
 * the two must agree.
 */
#include "qrContnrs.h"

#include "qrClasses.h"
#include "qrSteadyHash.h"
#include "qrUtils.h"

#include <QHash>
#include <QList>

#include <gtest/gtest.h>

#include <random>

namespace
{

// Counts how many instances are alive, so tests see what a map frees.
struct Tracked {
    explicit Tracked(int& alive)
        : alive_(alive)
    {
        ++alive_;
    }
    ~Tracked() { --alive_; }
    // A reference, so the counter has to outlive the instance. Copying an instance would upset the
    // count: the implicit copy constructor adds nothing, while the copy's destructor still takes
    // one off.
    int& alive_;
};

QStringList Keys(IqrStrObjMap<Tracked>& map)
{
    QStringList keys;
    for (auto it = map.CreateIterator(); !it->IsDone(); it->Next())
        keys << it->CurrentKey();
    return keys;
}

class Speaker
{
public:
    virtual ~Speaker() = default;
    virtual QString Speak() = 0;
};

class Parrot : public TNoRefInterfacedObject, public Speaker
{
public:
    QString Speak() override { return "hello"; }
};

// Two methods of one signature and no data: events built from it can differ in the method alone or
// in the object alone.
struct Listener {
    void OnA(QObject*) { }
    void OnB(QObject*) { }
};

} // namespace

TEST(HashStrObjMap, PutKeepsPositionAndFreesOnlyWhatItReplaces)
{
    int alive = 0;
    {
        // The first flag makes the map own its objects, the second makes its keys case-sensitive.
        auto map = TqrHashStrObjMap<Tracked>::Create(true, true);
        auto* a = new Tracked(alive);
        map->Put("a", a);
        map->Put("b", new Tracked(alive));
        map->Put("c", nullptr);
        // Storing the pointer the key already holds must not delete it, or the entry would be left
        // dangling and the count would drop to 1.
        map->Put("a", a);
        EXPECT_EQ(alive, 2) << "putting the same object again frees nothing";
        EXPECT_EQ(map->GetCount(), 3);

        // Add on a key in use replaces as Put does: one object is made and one freed, so the count
        // stays at 2 and "a" stays first.
        map->Add("a", new Tracked(alive));
        EXPECT_EQ(alive, 2) << "the replaced object was freed";
        EXPECT_EQ(Keys(*map), (QStringList {"a", "b", "c"}));

        map->Remove("b");
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(Keys(*map), (QStringList {"a", "c"}));
        // A null object is still an entry. GetObject gives nullptr for it and for an absent key
        // alike, so Contains is what tells them apart.
        EXPECT_TRUE(map->Contains("c"));
        EXPECT_EQ(map->GetObject("c"), nullptr);

        map->Remove("zzz");
        EXPECT_EQ(map->GetObject("zzz"), nullptr);
        EXPECT_EQ(map->GetCount(), 2);
        map->Put("d", new Tracked(alive));
        EXPECT_EQ(Keys(*map), (QStringList {"a", "c", "d"}));
        EXPECT_NE(map->GetObject("d"), nullptr);
        map->Clear();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(map->GetCount(), 0);
        map->Put("e", new Tracked(alive));
    }
    EXPECT_EQ(alive, 0) << "destroying an owning map frees its objects";
}

TEST(HashStrObjMap, ANonOwningMapFreesNothing)
{
    int alive = 0;
    // An automatic object: a map that deleted it on replacement or removal would destroy it before
    // its scope ends.
    Tracked kept(alive);
    {
        auto map = TqrHashStrObjMap<Tracked>::Create(false, true);
        map->Put("x", &kept);
        map->Put("x", nullptr);
        map->Put("y", &kept);
        map->Remove("y");
    }
    EXPECT_EQ(alive, 1);
}

TEST(HashStrObjMap, LetterCase)
{
    int alive = 0;
    Tracked object(alive);
    auto insensitive = TqrHashStrObjMap<Tracked>::Create(false, false);
    insensitive->Put("TContact", &object);
    EXPECT_EQ(insensitive->GetObject("tcontact"), &object);
    EXPECT_TRUE(insensitive->Contains("TCONTACT"));
    insensitive->Put("TCONTACT", nullptr);
    EXPECT_EQ(Keys(*insensitive), QStringList {"TContact"}) << "the key keeps its first spelling";
    insensitive->Remove("tContact");
    EXPECT_EQ(insensitive->GetCount(), 0);

    auto sensitive = TqrHashStrObjMap<Tracked>::Create(false, true);
    sensitive->Put("TContact", &object);
    EXPECT_EQ(sensitive->GetObject("tcontact"), nullptr);
    sensitive->Put("tcontact", &object);
    EXPECT_EQ(sensitive->GetCount(), 2);
}

TEST(HashStrObjMap, IteratorFollowsTheMapAsItIsNow)
{
    int alive = 0;
    auto map = TqrHashStrObjMap<Tracked>::Create(true, true);
    auto empty = map->CreateIterator();
    EXPECT_TRUE(empty->IsDone());
    EXPECT_THROW(empty->CurrentKey(), EAssertionFailed);
    EXPECT_THROW(empty->CurrentObject(), EAssertionFailed);

    map->Put("a", new Tracked(alive));
    map->Put("b", new Tracked(alive));
    map->Put("c", new Tracked(alive));
    auto it = map->CreateIterator();
    EXPECT_EQ(it->CurrentKey(), "a");
    map->Remove("a");
    EXPECT_EQ(it->CurrentKey(), "b") << "a plain position shifts with removals";
    // With "b" and "c" left, the position moves from 0 to 2, which is past the end. Adding "d"
    // then fills position 2, so the same iterator is no longer done.
    it->Next();
    it->Next();
    EXPECT_TRUE(it->IsDone());
    map->Put("d", new Tracked(alive));
    EXPECT_FALSE(it->IsDone());
    EXPECT_EQ(it->CurrentKey(), "d");
    it->First();
    EXPECT_EQ(it->CurrentKey(), "b");
}

TEST(StringStack, LastInFirstOut)
{
    TStringStack stack;
    EXPECT_THROW(stack.Peek(), EAssertionFailed);
    EXPECT_THROW(stack.Pop(), EAssertionFailed);
    stack.Push("a");
    stack.Push("b");
    stack.Push("b");
    EXPECT_EQ(stack.Peek(), "b");
    EXPECT_EQ(stack.Pop(), "b");
    EXPECT_EQ(stack.Pop(), "b");
    EXPECT_EQ(stack.Pop(), "a");
    EXPECT_THROW(stack.Pop(), EAssertionFailed);
}

// Two events are equal when both object and method are the same: b shares the object with a, and c
// shares the method, yet neither counts as a.
TEST(MethodList, KeepsDuplicatesAndRemovesTheFirst)
{
    Listener one, two;
    const TNotifyEvent a(&one, &Listener::OnA);
    const TNotifyEvent b(&one, &Listener::OnB);
    const TNotifyEvent c(&two, &Listener::OnA);
    TMethodList<QObject*> list;
    list.Add(a);
    list.Add(b);
    list.Add(a);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.IndexOf(a), 0);
    EXPECT_EQ(list.IndexOf(c), -1);
    // Remove returns the position it freed, or -1. Here it turns a, b, a into b, a, so a is found
    // next at 1.
    EXPECT_EQ(list.Remove(a), 0);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.IndexOf(a), 1);
    EXPECT_TRUE(list.GetItem(0) == b);
    EXPECT_EQ(list.Remove(c), -1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_THROW(list.GetItem(2), EListError);
    EXPECT_THROW(list.GetItem(-1), EListError);
}

TEST(IntegerList, Operations)
{
    TIntegerList list;
    EXPECT_EQ(list.Add(5), 0);
    list.AddArray({7, 5, 9});
    EXPECT_EQ(list.ToArray(), (QList<int> {5, 7, 5, 9}));
    EXPECT_EQ(list.IndexOf(5), 0);
    // Takes out the first 5 alone: 5, 7, 5, 9 becomes 7, 5, 9. Delete(1), which goes by position,
    // then leaves 7, 9.
    EXPECT_EQ(list.Remove(5), 0);
    EXPECT_EQ(list.Remove(42), -1);
    EXPECT_EQ(list.ToArray(), (QList<int> {7, 5, 9}));
    list.Delete(1);
    EXPECT_EQ(list.GetItem(1), 9);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_THROW(list.GetItem(2), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    try {
        list.GetItem(7);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (7)");
    }
}

TEST(IntegerStringMap, PutFindAndOrder)
{
    const auto keys = [](const TIntegerStringMap& map) {
        QList<int> result;
        for (int i = 0; i < map.Count(); ++i)
            result << map.GetKey(i);
        return result;
    };
    TIntegerStringMap sorted;
    sorted.SetSorted(true);
    TIntegerStringMap unsorted;
    for (const int key : {5, 1, 3}) {
        sorted.Put(key, QString::number(key));
        unsorted.Put(key, QString::number(key));
    }
    EXPECT_EQ(keys(sorted), (QList<int> {1, 3, 5}));
    EXPECT_EQ(keys(unsorted), (QList<int> {5, 1, 3}));
    unsorted.SetSorted(true);
    EXPECT_EQ(keys(unsorted), (QList<int> {1, 3, 5}));

    int index = 0;
    EXPECT_TRUE(sorted.Find(5, index));
    EXPECT_EQ(index, 2);
    // A failed Find sets the index to -1, replacing the 2 from the search before; it gives no
    // insertion point.
    EXPECT_FALSE(sorted.Find(4, index));
    EXPECT_EQ(index, -1);
    EXPECT_EQ(sorted.GetValueOf(4), "");
    sorted.Put(3, "three");
    EXPECT_EQ(sorted.Count(), 3);
    EXPECT_EQ(sorted.GetValueOf(3), "three");
    sorted.Remove(1);
    sorted.Remove(42);
    EXPECT_EQ(keys(sorted), (QList<int> {3, 5}));
    EXPECT_EQ(sorted.GetValue(0), "three");

    TIntegerStringMap plain;
    plain.Put(-1, "minus");
    plain.Put(NullInteger, "null");
    plain.Exchange(0, 1);
    EXPECT_EQ(keys(plain), (QList<int> {NullInteger, -1}));
    plain.SetSorted(false);
    EXPECT_TRUE(plain.Find(-1, index));
    EXPECT_EQ(index, 1);
}

TEST(IntegerStringMap, CapacityGrowsInSteps)
{
    TIntegerStringMap map;
    EXPECT_EQ(map.Capacity(), 0);
    QList<int> capacities;
    for (int key = 0; key < 100; ++key) {
        const int before = map.Capacity();
        map.Put(key, {});
        if (map.Capacity() != before)
            capacities << map.Capacity();
    }
    // The values fit a step of 4 up to a capacity of 8, of 16 up to 64, and of a quarter above
    // that, rounded down: 60 + 16 = 76, 76 + 19 = 95, 95 + 23 = 118.
    EXPECT_EQ(capacities, (QList<int> {4, 8, 12, 28, 44, 60, 76, 95, 118}));
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.Capacity(), 0);
    map.SetCapacity(10);
    map.Clear();
    EXPECT_EQ(map.Capacity(), 10) << "clearing an empty map leaves it as it is";
    map.Put(1, "x");
    EXPECT_THROW(map.SetCapacity(0), EAssertionFailed);
}

TEST(NoRefInterfacedObject, AnswersItsInterfaces)
{
    Parrot parrot;
    // Seen through this base, the static type knows nothing of Speaker, so GetInterface has to
    // find it in the object itself. An interface the object lacks gives nullptr.
    TNoRefInterfacedObject& object = parrot;
    ASSERT_NE(object.GetInterface<Speaker>(), nullptr);
    EXPECT_EQ(object.GetInterface<Speaker>()->Speak(), "hello");
    EXPECT_EQ(object.GetInterface<IqrStrObjMap<Tracked>>(), nullptr);
}

namespace
{

// Keeps what a QHash keeps through every growth, the entries of the table set aside among them.
TEST(SteadyHash, HoldsWhatAQHashHoldsThroughItsGrowth)
{
    // The key range steers the mix: 1 << 30 makes nearly every key new, while 3000 or 5000 keys
    // over 20000 steps repeat often and overwrite values.
    const struct {
        const char* name;
        int operations;
        int keyRange;
        int removePercent; // the rest inserts, new keys or given ones
        int clearAt; // -1: never
    } cases[] = {
        {"new keys only", 20000, 1 << 30, 0, -1},
        {"keys given again", 20000, 3000, 0, -1},
        {"removals while it grows", 20000, 1 << 30, 30, -1},
        {"removals of most", 20000, 5000, 60, -1},
        {"cleared while it grows", 20000, 1 << 30, 10, 7000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TqrSteadyHash<int, int> steady;
        QHash<int, int> plain;
        QList<int> keys;
        std::mt19937 random(7);
        for (int i = 0; i < c.operations; ++i) {
            // The key list is emptied too, so this step inserts, as there is nothing to pick for
            // removal.
            if (i == c.clearAt) {
                steady.clear();
                plain.clear();
                keys.clear();
            }
            if (!keys.isEmpty() && int(random() % 100) < c.removePercent) {
                // Removed keys stay in the list, so a later pick may be absent by then. Both
                // tables must then agree on the failed removal, and below on the failed lookup.
                const int key = keys[qsizetype(random() % quint32(keys.size()))];
                EXPECT_EQ(steady.remove(key), plain.remove(key));
            } else {
                const int key = int(random() % quint32(c.keyRange));
                steady.insert(key, i);
                plain.insert(key, i);
                keys.append(key);
            }
            ASSERT_EQ(steady.size(), plain.size());
            // Sizes are compared at each step, but the full comparison walks the whole key list
            // and runs just 21 times in 20000 steps, at 0, 997 and so on up to 19940.
            if (i % 997 != 0)
                continue;
            for (const int key : std::as_const(keys)) {
                const int* found = steady.find(key);
                const auto expected = plain.constFind(key);
                ASSERT_EQ(found != nullptr, expected != plain.cend()) << key;
                ASSERT_EQ(steady.contains(key), found != nullptr) << key;
                if (found != nullptr) {
                    ASSERT_EQ(*found, *expected) << key;
                }
            }
        }
    }
}

} // namespace
