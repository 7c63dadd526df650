#pragma once

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

class TFieldNameLookup;

// The kinds of column a data set holds. Integers are held in 32 bits; ftSmallint (signed 16-bit) and
// ftByte (unsigned 8-bit) bound the values a column takes. Date-times are day numbers (TDateTime).
enum TFieldType {
    ftUnknown,
    ftInteger,
    ftSmallint,
    ftByte,
    ftFloat,
    ftDateTime,
    ftBoolean,
    ftString,
    ftMemo,
    ftBlob,
};

bool IsIntegerType(TFieldType type);
// Integers, floats and date-times: compared and converted as numbers.
bool IsNumericType(TFieldType type);
// Strings and memos: compared as text, ignoring case.
inline bool IsTextType(TFieldType type)
{
    return type == ftString || type == ftMemo;
}

// The definition of one column: name, type, size for strings (characters), and whether the
// database requires a value.
class TFieldDef
{
public:
    TFieldDef(QString name, TFieldType dataType, int size = 0, bool required = false);

    const QString& Name() const { return name_; }
    TFieldType DataType() const { return dataType_; }
    int Size() const { return size_; }
    bool Required() const { return required_; }

    bool operator==(const TFieldDef& other) const = default;

private:
    QString name_;
    TFieldType dataType_;
    int size_;
    bool required_;
};

// The ordered column definitions of a data set. Names are unique in any letter case. Copies share
// the definitions until one of them is changed: every data set made for a new record takes those of
// its table.
class TFieldDefs
{
public:
    // Appends a definition; raises EDatabaseError when the name is already there.
    void Add(const QString& name, TFieldType dataType, int size = 0, bool required = false);
    void Add(const TFieldDef& def);
    void Clear();

    int Count() const { return static_cast<int>(List().size()); }
    const TFieldDef& Items(int index) const { return List().at(static_cast<size_t>(index)); }
    // Index of the definition named so in any letter case, or -1.
    int IndexOf(const QString& name) const;

    auto begin() const { return List().begin(); }
    auto end() const { return List().end(); }

    // The definitions themselves, which stay as they are for as long as they are held: a data set's
    // fields refer to theirs.
    std::shared_ptr<const std::vector<TFieldDef>> Definitions() const;

    // The lookup of columns by name that the data sets of these definitions, and of their copies,
    // share; a new one once a definition is added or they are cleared.
    const std::shared_ptr<TFieldNameLookup>& NameLookup() const;

    bool operator==(const TFieldDefs& other) const
    {
        return defs_ == other.defs_
            || (Count() == other.Count() && std::equal(begin(), end(), other.begin()));
    }

private:
    const std::vector<TFieldDef>& List() const { return defs_ ? *defs_ : *NoDefinitions(); }
    static const std::shared_ptr<const std::vector<TFieldDef>>& NoDefinitions();

    std::shared_ptr<std::vector<TFieldDef>> defs_;
    mutable std::shared_ptr<TFieldNameLookup> nameLookup_;
};
