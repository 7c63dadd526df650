#pragma once

#include "Exception.h"
#include "FieldDefs.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

// Where a row store's arrays live: the first ones, as long as they fit, in one block made when the
// first is asked for and freed with the store, the others on the heap. A data set made for every new
// record holds one row in many columns, whose arrays would each cost an allocation of their own; a store
// of many rows outgrows the block at once. Single-threaded, like the store.
//
// The heap hands out large arrays at the same place in their pages, so the columns of one type, read
// row by row at the same stride, would fall on the same cache sets on every row and evict each other;
// each large array therefore starts at another cache line of its page.
class TRowStoreArena final : public std::pmr::memory_resource
{
public:
    explicit TRowStoreArena(std::size_t blockBytes)
        : blockBytes_(blockBytes)
    {
    }

    // Arrays of at least this size are staggered.
    static constexpr std::size_t kStaggeredBytes = 64 * 1024;

    // Grows with every array handed out: an array that grows takes a new one and moves there.
    int Allocations() const { return allocations_; }

private:
    static constexpr std::size_t kCacheLine = 64;
    static constexpr std::size_t kPage = 4096;

    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override
    {
        return this == &other;
    }
    static bool Staggered(std::size_t bytes, std::size_t alignment)
    {
        return bytes >= kStaggeredBytes && alignment <= kCacheLine;
    }
    void* AllocateStaggered(std::size_t bytes);
    static void DeallocateStaggered(void* pointer);

    std::size_t blockBytes_;
    std::unique_ptr<std::byte[]> block_;
    std::size_t used_ = 0;
    // The cache line of its page at which the next large array starts.
    std::size_t nextStaggerLine_ = 0;
    int allocations_ = 0;
};

// The rows of a data set, stored by column: each column keeps its values in one typed vector and
// its Nulls in a bit vector, so 100,000 rows cost little more than their values. Rows are
// addressed by slot, the index at which they were appended; a slot is never reused, so it
// identifies its row for as long as the store lives.
class TRowStore
{
public:
    enum class Storage { Integer, Real, Boolean, Text, Blob, Variant };
    // One column's values. A reader that stays on one column (a field) holds it to skip the
    // column lookup on every row; it lives as long as the store. It keeps its values in the one array
    // its storage names: a data set made for every new record of a wide table makes many columns.
    struct Column {
        Column(TFieldType columnType, Storage columnStorage, std::pmr::memory_resource* arena);
        Column(Column&& other) noexcept;
        Column& operator=(Column&&) = delete;
        ~Column();

        TFieldType type;
        Storage storage;
        std::pmr::vector<std::uint64_t> nulls; // one bit per slot, set for Null
        // Text and blob columns have an entry per slot once they hold a value, and none while they
        // are Null in every slot: loaded rows often leave whole memo and picture columns Null, and
        // filling and freeing their entries would cost more than reading the rows.
        union {
            std::pmr::vector<qint32> integers;
            std::pmr::vector<double> reals;
            std::pmr::vector<std::uint8_t> booleans;
            std::pmr::vector<QString> texts;
            std::pmr::vector<QByteArray> blobs;
            std::pmr::vector<QVariant> variants; // columns of unknown type
        };

    private:
        // Calls action with the member pointer of the storage's array.
        template <class F> static void WithValues(Storage storage, F&& action);
    };

    explicit TRowStore(const TFieldDefs& defs);
    // The columns' arrays live in the store's arena.
    TRowStore(const TRowStore&) = delete;
    TRowStore& operator=(const TRowStore&) = delete;

    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TFieldType ColumnType(int column) const { return Col(column).type; }
    // Number of slots ever appended, released ones included.
    int SlotCount() const { return slotCount_; }
    // Grows each time a column's value array moves, or a text or blob column takes its first entries
    // (see KeepsEntries): a reader that bound itself to the arrays binds again only when it changed.
    // A move is counted where the array grows, as the arena hands out its new place, so that adding
    // a value costs no test of its own; the Null bits moving count too.
    int ArraysChanged() const { return firstEntries_ + arena_.Allocations(); }

    void Reserve(int rows);
    // Appends a row of Nulls and returns its slot.
    int AppendRow();
    // Appends a row of values, one per column (more are ignored), each Null, unset (invalid) or
    // converted to its column's type as SetValue takes it, and returns its slot: one pass that writes
    // each cell once.
    int AppendRow(const std::vector<QVariant>& values);
    // Loading many rows: every column of the next row takes its value or Null through one Add
    // call, in any column order, then EndRow appends the row and answers its slot; after the last
    // row, CompleteRows. Each cell is written once, where AppendRow and the Set calls write it
    // twice, and a Null is only a bit until CompleteRows fills the columns up in one go, so the
    // Nulls of an unused text column cost no growing. A value must be of its column's kind (see
    // FieldValue.h); ending a row with fewer or more Add calls than columns is an assertion failure.
    void AddNull(int column) { Added(column, true); }
    void AddInteger(int column, qint32 value) { ValuesFor(column, &Column::integers).push_back(value); }
    void AddFloat(int column, double value) { ValuesFor(column, &Column::reals).push_back(value); }
    void AddBoolean(int column, bool value) { ValuesFor(column, &Column::booleans).push_back(value ? 1 : 0); }
    void AddText(int column, QString&& value)
    {
        ValuesFor(column, &Column::texts).emplace_back(std::move(value));
    }
    void AddBytes(int column, QByteArray&& value)
    {
        ValuesFor(column, &Column::blobs).emplace_back(std::move(value));
    }
    int EndRow()
    {
        QR_ASSERT(addedCells_ == ColumnCount());
        addedCells_ = 0;
        return slotCount_++;
    }
    // Gives every slot of every column that keeps entries its value array's entry; the rows are
    // readable afterwards.
    void CompleteRows();
    // Frees the text and blob values of a row that was deleted; its slot stays unused.
    void ReleaseRow(int slot);

    const Column& ColumnAt(int column) const { return Col(column); }

    // Typed reads; each is only for its column kind and gives 0, false or empty for a Null.
    qint32 Integer(int column, int slot) const { return Col(column).integers[Index(slot)]; }
    double Float(int column, int slot) const { return Col(column).reals[Index(slot)]; }
    bool Boolean(int column, int slot) const { return Col(column).booleans[Index(slot)] != 0; }
    const QString& Text(int column, int slot) const
    {
        const Column& col = Col(column);
        return KeepsEntries(col) ? col.texts[Index(slot)] : kNullText;
    }
    // Whether a column has an entry for every slot; only text and blob columns may not (see Column).
    static bool KeepsEntries(const Column& column)
    {
        switch (column.storage) {
        case Storage::Text:
            return !column.texts.empty();
        case Storage::Blob:
            return !column.blobs.empty();
        default:
            return true;
        }
    }
    const QByteArray& Bytes(int column, int slot) const
    {
        const Column& col = Col(column);
        return KeepsEntries(col) ? col.blobs[Index(slot)] : kNullBytes;
    }
    // A numeric or Boolean value as a number (True is -1).
    double Number(int column, int slot) const
    {
        const Column& col = Col(column);
        switch (col.storage) {
        case Storage::Integer:
            return col.integers[Index(slot)];
        case Storage::Real:
            return col.reals[Index(slot)];
        case Storage::Boolean:
            return col.booleans[Index(slot)] != 0 ? -1.0 : 0.0;
        default:
            return VariantNumber(col, slot);
        }
    }
    // A column's values and Null bits as arrays indexed by slot, for passes over many rows; the
    // value arrays are nullptr when the column keeps another kind.
    const qint32* IntegerColumn(int column) const
    {
        const Column& col = Col(column);
        return col.storage == Storage::Integer ? col.integers.data() : nullptr;
    }
    const double* RealColumn(int column) const
    {
        const Column& col = Col(column);
        return col.storage == Storage::Real ? col.reals.data() : nullptr;
    }
    const std::uint64_t* NullBits(int column) const { return Col(column).nulls.data(); }
    static bool IsNullBit(const std::uint64_t* nullBits, int slot)
    {
        return (nullBits[Index(slot / kBitsPerWord)] >> (slot % kBitsPerWord)) & 1U;
    }
    bool IsNull(int column, int slot) const { return IsNullBit(NullBits(column), slot); }
    static bool IsNull(const Column& column, int slot) { return IsNullBit(column.nulls.data(), slot); }
    // The value as QVariant: int, double, bool, QString, QByteArray, or Null.
    QVariant Value(int column, int slot) const;

    void SetNull(int column, int slot);
    void SetInteger(int column, int slot, qint32 value);
    void SetFloat(int column, int slot, double value);
    void SetBoolean(int column, int slot, bool value);
    void SetText(int column, int slot, const QString& value);
    void SetBytes(int column, int slot, const QByteArray& value);
    // Stores a value already converted to the column's type (see FieldValue.h); Null clears.
    void SetValue(int column, int slot, const QVariant& value);

    // Orders two cells of a column: Null before every value, text by TTextCompare.
    int CompareCells(int column, int slotA, int slotB) const;

private:
    static constexpr int kBitsPerWord = 64;
    // A row's Null word and value in every column, with room to spare.
    static constexpr std::size_t kArenaBytesPerColumn = 64;
    static inline const QString kNullText;
    static inline const QByteArray kNullBytes;

    static Storage StorageOf(TFieldType type);
    static size_t Index(int slot) { return static_cast<size_t>(slot); }
    const Column& Col(int column) const { return columns_[static_cast<size_t>(column)]; }
    Column& Col(int column) { return columns_[static_cast<size_t>(column)]; }
    void MarkNull(Column& column, int slot, bool isNull);
    // The value array of a column about to take a value in a row (the next one while loading),
    // given its entries up to that row first; the caller writes its entry at once, so an empty
    // array is about to keep entries.
    template <class TValues> TValues& Entries(Column& column, TValues Column::*values)
    {
        TValues& array = column.*values;
        if (array.empty())
            ++firstEntries_;
        // Only a column that had Nulls since its last value is short: most values skip the call.
        if (array.size() != Index(slotCount_))
            array.resize(Index(slotCount_));
        return array;
    }
    // The column of a cell added to the next row, its Null bit set. Inline in every Add: loading
    // calls it for each cell.
    [[gnu::always_inline]] Column& Added(int column, bool isNull)
    {
        Column& col = Col(column);
        const int slot = slotCount_;
        if (slot % kBitsPerWord == 0)
            col.nulls.push_back(0);
        if (isNull)
            col.nulls.back() |= std::uint64_t {1} << (slot % kBitsPerWord);
        ++addedCells_;
        return col;
    }
    // The value array of a column that takes a value for the next row, its Nulls before filled in.
    template <class TValues> TValues& ValuesFor(int column, TValues Column::*values)
    {
        return Entries(Added(column, false), values);
    }
    // Adds a value of a row being appended, or Null for a Null or unset one.
    void AddValue(int column, const QVariant& value);
    [[gnu::cold, gnu::noinline]] static double VariantNumber(const Column& column, int slot);

    // Before the columns, which give their arrays back to it.
    TRowStoreArena arena_;
    std::vector<Column> columns_;
    int slotCount_ = 0;
    int addedCells_ = 0; // Add calls since the last row was ended
    int firstEntries_ = 0; // text and blob columns that took their first entries (see ArraysChanged)
};
