#pragma once

#include <QString>

#include <optional>

// What was found last by a name, known again by the address of the name's characters: a caller that asks
// by a name it keeps (a record class's table name) asks again and again with the same characters, which
// an address settles without hashing the name. The name is held while it is remembered: its characters
// can then neither go nor change (a constant's never do), so the same address and length are the same
// name (as in TFieldNameLookup).
template <class T> class TLastFoundByName
{
public:
    // What was remembered for exactly this name (by address), or nullptr.
    const T* Find(const QString& name) const
    {
        return found_ && name.constData() == name_.constData() && name.size() == name_.size() ? &*found_
                                                                                              : nullptr;
    }
    void Remember(const QString& name, T found)
    {
        name_ = name;
        found_ = std::move(found);
    }
    void Forget()
    {
        name_ = QString();
        found_.reset();
    }

private:
    QString name_;
    std::optional<T> found_;
};
