#pragma once

#include "Exception.h"
#include "qrClasses.h"
#include "qrContnrs.h"

#include <utility>
#include <vector>

// The in-house object list: the common base of the program's typed lists. An owning list is the
// only owner of its items and frees each item it lets go (Delete, Remove, SetItem, Clear, and
// its own destruction); a referencing list frees nothing. Ownership is fixed at construction.
// Every changing operation is virtual, so subclasses can clone items, veto or observe changes.
// Indexes outside the list raise EListError.
template <class T> class TqrObjectList
{
public:
    // An owning list.
    TqrObjectList()
        : TqrObjectList(true)
    {
    }
    explicit TqrObjectList(bool ownsObjects)
        : ownsObjects_(ownsObjects)
    {
    }
    // Frees the owned items; no virtual operation runs.
    virtual ~TqrObjectList()
    {
        if (ownsObjects_) {
            for (T* item : items_)
                delete item;
        }
    }
    TqrObjectList(const TqrObjectList&) = delete;
    TqrObjectList& operator=(const TqrObjectList&) = delete;

    // Appends the item and answers its index.
    virtual int Add(T* item)
    {
        items_.push_back(item);
        return Count() - 1;
    }
    // Puts item at index; an owning list frees the item it replaces. Nothing happens when the item
    // is already there.
    virtual void SetItem(int index, T* item)
    {
        T*& slot = items_.at(CheckedIndex(index));
        if (slot == item)
            return;
        T* replaced = std::exchange(slot, item);
        Free(replaced);
    }
    // A new copy of the item at index, for Assign between owning lists; a list whose items are to
    // be copied overrides it.
    virtual T* CloneItem(int index) const
    {
        (void)CheckedIndex(index);
        throw EAssertionFailed("CloneItem overridden by a list whose items are copied", __FILE__, __LINE__);
    }
    // Removes the entry at index; an owning list frees its item.
    virtual void Delete(int index)
    {
        const size_t at = CheckedIndex(index);
        T* item = items_[at];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
        Free(item);
    }
    // Removes every entry; an owning list frees every item.
    virtual void Clear()
    {
        std::vector<T*> items = std::exchange(items_, {});
        for (T* item : items)
            Free(item);
    }
    // Removes the first entry of item and answers its former index; -1 and nothing changes when
    // the item is not in the list.
    virtual int Remove(T* item)
    {
        const int index = IndexOf(item);
        if (index >= 0)
            TqrObjectList::Delete(index);
        return index;
    }
    virtual void Exchange(int index1, int index2)
    {
        std::swap(items_.at(CheckedIndex(index1)), items_.at(CheckedIndex(index2)));
    }

    T* GetItem(int index) const { return items_.at(CheckedIndex(index)); }
    // Index of the first entry of item; -1 when absent.
    int IndexOf(const T* item) const
    {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == item)
                return static_cast<int>(i);
        }
        return -1;
    }
    int Count() const { return static_cast<int>(items_.size()); }
    bool OwnsObjects() const { return ownsObjects_; }

    // Makes the list a copy of other: both must own their items, or neither (assertion failure
    // otherwise). After Clear, an owning list adds other's CloneItem of each index, a referencing
    // list other's items themselves.
    void Assign(const TqrObjectList& other)
    {
        QR_ASSERT(ownsObjects_ == other.ownsObjects_);
        if (&other == this)
            return;
        Clear();
        for (int i = 0; i < other.Count(); ++i)
            Add(ownsObjects_ ? other.CloneItem(i) : other.GetItem(i));
    }

protected:
    size_t CheckedIndex(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError::IndexOutOfBounds(index);
        return static_cast<size_t>(index);
    }

private:
    void Free(T* item) const
    {
        if (ownsObjects_)
            delete item;
    }

    std::vector<T*> items_;
    const bool ownsObjects_;
};

// The object list with a Modified flag: every change sets it (only SetModified clears it) and is
// announced to subclasses, a deletion before it happens (ItemDeleting) and every change after it
// (Changed).
template <class T> class TqrObjectListEx : public TqrObjectList<T>
{
    using TBase = TqrObjectList<T>;

public:
    using TBase::TBase;

    int Add(T* item) override
    {
        const int index = TBase::Add(item);
        NoteChange();
        return index;
    }
    void SetItem(int index, T* item) override
    {
        if (this->GetItem(index) == item)
            return;
        TBase::SetItem(index, item);
        NoteChange();
    }
    void Delete(int index) override
    {
        ItemDeleting(this->GetItem(index));
        TBase::Delete(index);
        NoteChange();
    }
    // Deletes every index from the last down to 0, so each item passes ItemDeleting.
    void Clear() override
    {
        for (int index = this->Count() - 1; index >= 0; --index)
            Delete(index);
    }
    int Remove(T* item) override
    {
        const int index = this->IndexOf(item);
        if (index >= 0)
            Delete(index);
        return index;
    }
    void Exchange(int index1, int index2) override
    {
        TBase::Exchange(index1, index2);
        NoteChange();
    }

    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }

protected:
    // Called before an item leaves the list.
    virtual void ItemDeleting(T* item) { (void)item; }
    // Called after every change.
    virtual void Changed() { }

private:
    void NoteChange()
    {
        modified_ = true;
        Changed();
    }

    bool modified_ = false;
};

// The object list that implements interfaces without reference counting; subclasses add the
// interfaces and are freed by their owners.
template <class T> class TNoRefInterfacedObjectList : public TqrObjectList<T>, public TNoRefInterfacedObject
{
public:
    using TqrObjectList<T>::TqrObjectList;
};
