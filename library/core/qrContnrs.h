#pragma once

#include "Exception.h"
#include "qrTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// An index outside a list's items.
class EListError : public Exception
{
public:
    using Exception::Exception;
    // "List index out of bounds (n)".
    static EListError IndexOutOfBounds(qsizetype index);
};

template <class T> class IqrStrObjMapIterator
{
public:
    virtual ~IqrStrObjMapIterator() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    // Whether the position lies outside the map's entries as they are now.
    virtual bool IsDone() const = 0;
    // Both are assertion failures when the iterator is done.
    virtual QString CurrentKey() const = 0;
    virtual T* CurrentObject() const = 0;
};

// A map from text keys to objects that keeps the order in which keys were first added.
template <class T> class IqrStrObjMap
{
public:
    virtual ~IqrStrObjMap() = default;
    // nullptr when the key is absent.
    virtual T* GetObject(const QString& key) const = 0;
    // Stores the object under the key: a new key is appended; a taken key keeps its place and takes the
    // object, freeing the previous one when the map owns its objects (unless it is the same object).
    virtual void Put(const QString& key, T* obj) = 0;
    virtual int GetCount() const = 0;
    // The same as Put.
    virtual void Add(const QString& key, T* obj) = 0;
    // Removes the entry (freeing an owned object); later entries move up. An absent key changes nothing.
    virtual void Remove(const QString& key) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const QString& key) const = 0;
    // An iterator on the first entry. It does not keep the map alive; keep the map while iterating.
    virtual std::shared_ptr<IqrStrObjMapIterator<T>> CreateIterator() = 0;
};

// The hashed IqrStrObjMap. Owning maps free their objects when dropped, replaced, cleared or destroyed.
template <class T> class TqrHashStrObjMap final : public IqrStrObjMap<T>
{
public:
    static std::shared_ptr<IqrStrObjMap<T>> Create(bool ownsObjects, bool caseSensitive)
    {
        return std::shared_ptr<IqrStrObjMap<T>>(new TqrHashStrObjMap(ownsObjects, caseSensitive));
    }

    ~TqrHashStrObjMap() override { Clear(); }

    T* GetObject(const QString& key) const override
    {
        const qsizetype pos = IndexOf(key);
        return pos < 0 ? nullptr : entries_.at(pos).object;
    }

    void Put(const QString& key, T* obj) override
    {
        const qsizetype pos = IndexOf(key);
        if (pos < 0) {
            index_.insert(IndexKey(key), entries_.size());
            entries_.append({key, obj});
        } else if (entries_.at(pos).object != obj) {
            Drop(entries_[pos].object);
            entries_[pos].object = obj;
        }
    }

    int GetCount() const override { return static_cast<int>(entries_.size()); }

    void Add(const QString& key, T* obj) override { Put(key, obj); }

    void Remove(const QString& key) override
    {
        const qsizetype pos = IndexOf(key);
        if (pos < 0)
            return;
        Drop(entries_[pos].object);
        index_.remove(IndexKey(key));
        entries_.removeAt(pos);
        for (auto it = index_.begin(); it != index_.end(); ++it) {
            if (it.value() > pos)
                --it.value();
        }
    }

    void Clear() override
    {
        for (qsizetype i = 0; i < entries_.size(); ++i)
            Drop(entries_[i].object);
        entries_.clear();
        index_.clear();
    }

    bool Contains(const QString& key) const override { return IndexOf(key) >= 0; }

    std::shared_ptr<IqrStrObjMapIterator<T>> CreateIterator() override
    {
        return std::make_shared<Iterator>(*this);
    }

private:
    struct Entry {
        QString key;
        T* object;
    };

    class Iterator final : public IqrStrObjMapIterator<T>
    {
    public:
        explicit Iterator(const TqrHashStrObjMap& map)
            : map_(map)
        {
        }
        void First() override { position_ = 0; }
        void Next() override { ++position_; }
        bool IsDone() const override { return position_ < 0 || position_ >= map_.entries_.size(); }
        QString CurrentKey() const override
        {
            QR_ASSERT(!IsDone());
            return map_.entries_.at(position_).key;
        }
        T* CurrentObject() const override
        {
            QR_ASSERT(!IsDone());
            return map_.entries_.at(position_).object;
        }

    private:
        const TqrHashStrObjMap& map_;
        qsizetype position_ = 0;
    };

    TqrHashStrObjMap(bool ownsObjects, bool caseSensitive)
        : ownsObjects_(ownsObjects)
        , caseSensitive_(caseSensitive)
    {
    }

    QString IndexKey(const QString& key) const { return caseSensitive_ ? key : key.toCaseFolded(); }

    qsizetype IndexOf(const QString& key) const { return index_.value(IndexKey(key), -1); }

    // Frees an owned object; the entry no longer refers to it while its destructor runs.
    void Drop(T*& object)
    {
        T* dropped = std::exchange(object, nullptr);
        if (ownsObjects_)
            delete dropped;
    }

    const bool ownsObjects_;
    const bool caseSensitive_;
    QList<Entry> entries_;
    QHash<QString, qsizetype> index_;
};

// A stack of strings that accepts duplicates; the top is the last pushed.
class TStringStack
{
public:
    void Push(const QString& s);
    // The top string; an assertion failure on an empty stack.
    QString Peek() const;
    // Removes and returns the top string; an assertion failure on an empty stack.
    QString Pop();

private:
    QStringList items_;
};

// Method pointers in the order of adding, duplicates allowed; the listener lists of the program.
template <typename... Args> class TMethodList
{
public:
    void Add(const TMethod<Args...>& method) { items_.append(method); }

    // Raises EListError for an index outside 0..Count-1.
    const TMethod<Args...>& GetItem(int index) const
    {
        if (index < 0 || index >= items_.size())
            throw EListError::IndexOutOfBounds(index);
        return items_.at(index);
    }

    int GetCount() const { return static_cast<int>(items_.size()); }

    // The first index of the same method (same object and member function); -1 when none.
    int IndexOf(const TMethod<Args...>& method) const { return static_cast<int>(items_.indexOf(method)); }

    // Removes the first equal method and returns its former index; -1 and no change when none.
    int Remove(const TMethod<Args...>& method)
    {
        const int index = IndexOf(method);
        if (index >= 0)
            items_.removeAt(index);
        return index;
    }

private:
    QList<TMethod<Args...>> items_;
};

// 32-bit integers in the order of adding.
class TIntegerList
{
public:
    // Returns the new item's index.
    int Add(int value);
    void AddArray(const QList<int>& values);
    // Delete and GetItem raise EListError for an index outside 0..Count-1.
    void Delete(int index);
    int GetItem(int index) const;
    int GetCount() const;
    int IndexOf(int value) const;
    // Removes the first occurrence and returns its former index; -1 when absent.
    int Remove(int value);
    QList<int> ToArray() const;

private:
    void CheckIndex(int index) const;

    QList<int> items_;
};

struct TIntStrPair {
    int Key = 0;
    QString Value;
};

// A growable array of integer-to-string pairs with unique keys, kept in ascending key order while
// Sorted is set. Delete, GetKey, GetValue and Exchange expect an index in 0..Count-1 and do not check it.
class TIntegerStringMap
{
public:
    // Replaces the value of a present key; appends a new pair otherwise (re-sorting when Sorted).
    void Put(int key, const QString& value);
    // The empty string when the key is absent.
    QString GetValueOf(int key) const;
    // Binary search when Sorted, else a linear scan; index is -1 when the key is absent.
    bool Find(int key, int& index) const;
    void Remove(int key);
    void Delete(int index);
    int GetKey(int index) const;
    QString GetValue(int index) const;
    void Exchange(int index1, int index2);
    void Sort();
    bool Sorted() const { return sorted_; }
    // true sorts the pairs; false keeps their present order.
    void SetSorted(bool value);
    // Drops every pair and releases the storage (capacity 0).
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    int Capacity() const { return capacity_; }
    // A capacity below Count is an assertion failure.
    void SetCapacity(int value);

private:
    void Grow();

    QList<TIntStrPair> items_;
    int capacity_ = 0;
    bool sorted_ = false;
};
