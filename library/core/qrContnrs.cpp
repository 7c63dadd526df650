/*
 * Implements a string stack, an integer list and an integer-to-string map, each over a Qt list.
 * The list checks indexes and throws, while the stack asserts that it isn't empty. In the map,
 * lookups by key go through Find, whose binary search depends on Put and SetSorted keeping the
 * pairs ascending while the sorted flag is on.
 */
#include "qrContnrs.h"

#include "qrFormat.h"

#include <algorithm>

EListError EListError::IndexOutOfBounds(qsizetype index)
{
    return EListError(Format(QStringLiteral("List index out of bounds (%d)"), {static_cast<qint64>(index)}));
}

// ---- TStringStack

void TStringStack::Push(const QString& s)
{
    items_.append(s);
}

QString TStringStack::Peek() const
{
    QR_ASSERT(!items_.isEmpty());
    return items_.last();
}

QString TStringStack::Pop()
{
    QR_ASSERT(!items_.isEmpty());
    return items_.takeLast();
}

// ---- TIntegerList

int TIntegerList::Add(int value)
{
    items_.append(value);
    return static_cast<int>(items_.size() - 1);
}

void TIntegerList::AddArray(const QList<int>& values)
{
    items_.append(values);
}

void TIntegerList::Delete(int index)
{
    CheckIndex(index);
    items_.removeAt(index);
}

int TIntegerList::GetItem(int index) const
{
    CheckIndex(index);
    return items_.at(index);
}

int TIntegerList::GetCount() const
{
    return static_cast<int>(items_.size());
}

int TIntegerList::IndexOf(int value) const
{
    return static_cast<int>(items_.indexOf(value));
}

int TIntegerList::Remove(int value)
{
    // IndexOf yields a valid position or -1, so no CheckIndex is needed and an absent value
    // doesn't throw.
    const int index = IndexOf(value);
    if (index >= 0)
        items_.removeAt(index);
    return index;
}

QList<int> TIntegerList::ToArray() const
{
    // Qt's implicit sharing makes this copy cheap, and later changes to the list don't reach the
    // caller's copy.
    return items_;
}

void TIntegerList::CheckIndex(int index) const
{
    if (index < 0 || index >= items_.size())
        throw EListError::IndexOutOfBounds(index);
}

// ---- TIntegerStringMap

void TIntegerStringMap::Put(int key, const QString& value)
{
    int index = -1;
    if (Find(key, index)) {
        items_[index].Value = value;
        return;
    }
    // Room is made before appending, so Count never exceeds capacity_, which SetCapacity asserts.
    if (Count() == capacity_)
        Grow();
    items_.append({key, value});
    // The new pair lands at the end whatever its key, so it must be moved into order before the
    // next binary search.
    if (sorted_)
        Sort();
}

QString TIntegerStringMap::GetValueOf(int key) const
{
    int index = -1;
    return Find(key, index) ? items_.at(index).Value : QString();
}

bool TIntegerStringMap::Find(int key, int& index) const
{
    index = -1;
    if (sorted_) {
        int low = 0;
        // On an empty map high is -1, so the loop is skipped and the key counts as absent. With
        // keys 2, 5, 9 and key 9, middle is 1, then low becomes 2 and the pair at 2 matches.
        int high = Count() - 1;
        while (low <= high) {
            const int middle = (low + high) / 2;
            const int middleKey = items_.at(middle).Key;
            if (middleKey < key) {
                low = middle + 1;
            } else if (middleKey > key) {
                high = middle - 1;
            } else {
                index = middle;
                return true;
            }
        }
        return false;
    }
    const auto found = std::find_if(
        items_.begin(), items_.end(), [key](const TIntStrPair& pair) { return pair.Key == key; });
    if (found == items_.end())
        return false;
    index = static_cast<int>(found - items_.begin());
    return true;
}

void TIntegerStringMap::Remove(int key)
{
    int index = -1;
    if (Find(key, index))
        Delete(index);
}

void TIntegerStringMap::Delete(int index)
{
    items_.removeAt(index);
}

int TIntegerStringMap::GetKey(int index) const
{
    return items_[index].Key;
}

QString TIntegerStringMap::GetValue(int index) const
{
    return items_[index].Value;
}

void TIntegerStringMap::Exchange(int index1, int index2)
{
    items_.swapItemsAt(index1, index2);
}

void TIntegerStringMap::Sort()
{
    // Keys are unique, so any sort gives the one ascending order.
    std::sort(items_.begin(), items_.end(),
        [](const TIntStrPair& a, const TIntStrPair& b) { return a.Key < b.Key; });
}

void TIntegerStringMap::SetSorted(bool value)
{
    // Pairs are sorted only when the flag turns on; while it stays on, Put keeps them in order.
    if (value && !sorted_)
        Sort();
    sorted_ = value;
}

void TIntegerStringMap::Clear()
{
    if (items_.isEmpty())
        return;
    // Assigning a new list gives up the old storage, whereas QList::clear would keep its capacity.
    items_ = {};
    capacity_ = 0;
}

void TIntegerStringMap::SetCapacity(int value)
{
    QR_ASSERT(value >= Count());
    items_.reserve(value);
    capacity_ = value;
}

void TIntegerStringMap::Grow()
{
    // Growth is by 4 up to capacity 8, by 16 up to 64 and by a quarter beyond. Starting from 0 the
    // capacities run 4, 8, 12, 28, 44, 60, 76, 95, so large maps reallocate rarely.
    int delta = 16;
    if (capacity_ > 64)
        delta = capacity_ / 4;
    else if (capacity_ < 9)
        delta = 4;
    SetCapacity(capacity_ + delta);
}
