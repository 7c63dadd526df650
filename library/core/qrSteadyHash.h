#pragma once

#include <QHash>

#include <algorithm>
#include <utility>

// A hash whose growth is spread over the inserts that follow it: a QHash that grows moves every entry it
// holds at once, which at a few hundred thousand entries holds up the event loop's turn. Here a full table
// is set aside and a larger one takes the inserts, each insert moving two entries of the old one across,
// so the old one is empty before the new one is full and no insert moves more than two.
// A set is a hash of values nobody reads: bool.
template <class Key, class Value = bool> class TqrSteadyHash
{
public:
    TqrSteadyHash() = default;
    TqrSteadyHash(const TqrSteadyHash&) = delete;
    TqrSteadyHash& operator=(const TqrSteadyHash&) = delete;

    qsizetype size() const { return current_.size() + old_.size(); }
    bool isEmpty() const { return size() == 0; }
    bool contains(const Key& key) const { return current_.contains(key) || old_.contains(key); }
    // nullptr when absent; valid until the next change.
    const Value* find(const Key& key) const
    {
        if (const auto found = current_.constFind(key); found != current_.cend())
            return &found.value();
        if (const auto found = old_.constFind(key); found != old_.cend())
            return &found.value();
        return nullptr;
    }
    // Adds the key, or gives it the value when present.
    void insert(const Key& key, const Value& value = Value())
    {
        if (const auto found = old_.find(key); found != old_.end()) {
            found.value() = value;
        } else {
            if (current_.size() >= current_.capacity() && !current_.contains(key))
                SetAside();
            current_.insert(key, value);
        }
        MoveAcross();
    }
    // False when the key was absent.
    bool remove(const Key& key)
    {
        if (current_.remove(key))
            return true;
        if (!old_.remove(key))
            return false;
        // The erase may have shifted the entry the move was at.
        moveFrom_ = old_.end();
        if (old_.isEmpty())
            old_ = {};
        return true;
    }
    void clear()
    {
        current_.clear();
        old_ = {};
        moveFrom_ = old_.end();
    }

private:
    static constexpr int kMovedPerInsert = 2;
    static constexpr qsizetype kFirstCapacity = 64;

    void SetAside()
    {
        // Only when the old table is empty: it drains in half the inserts the new one takes to fill.
        while (!old_.isEmpty())
            MoveAcross();
        old_ = std::exchange(current_, {});
        current_.reserve(std::max(kFirstCapacity, 2 * old_.size()));
        moveFrom_ = old_.end();
    }
    void MoveAcross()
    {
        for (int moved = 0; moved < kMovedPerInsert && !old_.isEmpty(); ++moved) {
            if (moveFrom_ == old_.end())
                moveFrom_ = old_.begin();
            current_.insert(moveFrom_.key(), moveFrom_.value());
            moveFrom_ = old_.erase(moveFrom_);
        }
        if (old_.isEmpty() && old_.capacity() > 0) {
            old_ = {};
            moveFrom_ = old_.end();
        }
    }

    QHash<Key, Value> current_;
    // Entries of the table set aside, still to be moved into current_.
    QHash<Key, Value> old_;
    typename QHash<Key, Value>::iterator moveFrom_ = old_.end();
};
