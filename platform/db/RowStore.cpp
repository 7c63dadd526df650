/*
 * Holds rows column by column: each column has one array of values, of the type its field type
 * maps to, and a bit array telling which slots are null. A row is the same slot in every column.
 * Rows are added cell by cell and closed by EndRow; CompleteRows must then run before slots are
 * read or set, as it brings the value arrays up to the slot count. AppendRow does all this for a
 * single row. The arrays take their memory from the store's arena, which uses one block, staggered
 * allocations or the heap.
 */
#include "RowStore.h"

#include "DateTime.h"
#include "FieldValue.h"
#include "TextCompare.h"

#include <memory>

namespace
{

// Needs only operator<, and gives 0 when neither side is less, which for doubles includes any
// comparison with NaN.
template <typename T> int ThreeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A value as its column stores it: read in place when it holds that type already, as a field's value
// always does, else converted.
template <typename T> T StoredAs(const QVariant& value)
{
    // The fallback gives a default value when the conversion fails: the text "abc" for an Integer
    // column becomes 0, and the cell does not count as null.
    const T* held = TFieldValue::Held<T>(value);
    return held ? *held : qvariant_cast<T>(value);
}

} // namespace

// Calls action with a pointer to the one array member that storage selects. The constructors and
// the destructor share this switch, so the member they construct is the one destroyed later; a new
// Storage value needs its case here.
template <class F> void TRowStore::Column::WithValues(Storage storage, F&& action)
{
    switch (storage) {
    case Storage::Integer:
        action(&Column::integers);
        break;
    case Storage::Real:
        action(&Column::reals);
        break;
    case Storage::Boolean:
        action(&Column::booleans);
        break;
    case Storage::Text:
        action(&Column::texts);
        break;
    case Storage::Blob:
        action(&Column::blobs);
        break;
    case Storage::Variant:
        action(&Column::variants);
        break;
    }
}

TRowStore::Column::Column(TFieldType columnType, Storage columnStorage, std::pmr::memory_resource* arena)
    : type(columnType)
    , storage(columnStorage)
    , nulls(arena)
{
    WithValues(storage, [this, arena](auto values) { std::construct_at(&(this->*values), arena); });
}

// The moved-from column keeps its storage, so its destructor still destroys the emptied array it
// holds. The new arrays go on using the source's arena, since a pmr container hands on its
// allocator when move-constructed.
TRowStore::Column::Column(Column&& other) noexcept
    : type(other.type)
    , storage(other.storage)
    , nulls(std::move(other.nulls))
{
    WithValues(storage,
        [this, &other](auto values) { std::construct_at(&(this->*values), std::move(other.*values)); });
}

TRowStore::Column::~Column()
{
    WithValues(storage, [this](auto values) { std::destroy_at(&(this->*values)); });
}

// Tries the staggered way, then the block, then the heap. The block is made at the first request
// that fits it and is filled from front to back; nothing returns to it, so an array that grows
// leaves its old place unused until the arena goes.
void* TRowStoreArena::do_allocate(std::size_t bytes, std::size_t alignment)
{
    ++allocations_;
    if (Staggered(bytes, alignment))
        return AllocateStaggered(bytes);
    if (!block_ && bytes <= blockBytes_)
        block_ = std::make_unique_for_overwrite<std::byte[]>(blockBytes_);
    if (block_) {
        void* free = block_.get() + used_;
        std::size_t room = blockBytes_ - used_;
        if (std::align(alignment, bytes, free, room)) {
            // std::align has taken the padding out of room, so this counts padding and bytes. In a
            // block of 1000 with 10 used, aligning to 8 moves the start to 16 and room from 990 to
            // 984; 40 bytes then make used_ 1000 - 984 + 40 = 56.
            used_ = blockBytes_ - room + bytes;
            return free;
        }
    }
    return ::operator new(bytes, std::align_val_t(alignment));
}

void TRowStoreArena::do_deallocate(void* pointer, std::size_t bytes, std::size_t alignment)
{
    // Must be the same test as in do_allocate: the array carries no mark of its origin, and the
    // container passes the same size and alignment both times.
    if (Staggered(bytes, alignment)) {
        DeallocateStaggered(pointer);
        return;
    }
    const auto* address = static_cast<const std::byte*>(pointer);
    if (block_ && address >= block_.get() && address < block_.get() + blockBytes_)
        return; // the block goes as a whole
    // Unsized: clang declares the sized form only with -fsized-deallocation.
    ::operator delete(pointer, std::align_val_t(alignment));
}

void* TRowStoreArena::AllocateStaggered(std::size_t bytes)
{
    // The lines taken in turn go round the page in steps of 11, prime to its 64 lines: every line
    // comes before any comes again, and arrays made one after another start far apart.
    constexpr std::size_t kLinesPerPage = kPage / kCacheLine;
    constexpr std::size_t kStepLines = 11;
    // The lines handed out run 0, 11, 22, 33, 44, 55, then 66 % 64 = 2, and so on.
    const std::size_t line = nextStaggerLine_;
    nextStaggerLine_ = (nextStaggerLine_ + kStepLines) % kLinesPerPage;

    // A page more than the array, so that it can start at its line with room for the allocation's
    // address before it.
    auto* allocation = static_cast<std::byte*>(::operator new(kPage + bytes, std::align_val_t(kCacheLine)));
    const std::size_t ahead = (line * kCacheLine - reinterpret_cast<std::uintptr_t>(allocation)) % kPage;
    std::byte* array = allocation + (ahead == 0 ? kPage : ahead);
    std::construct_at(reinterpret_cast<std::byte**>(array) - 1, allocation);
    return array;
}

void TRowStoreArena::DeallocateStaggered(void* pointer)
{
    // The address stored just before the array is the one operator new returned, and only that one
    // may be deleted.
    std::byte* allocation = *(static_cast<std::byte**>(pointer) - 1);
    ::operator delete(allocation, std::align_val_t(kCacheLine));
}

TRowStore::TRowStore(const TFieldDefs& defs)
    : arena_(static_cast<std::size_t>(defs.Count()) * kArenaBytesPerColumn)
{
    columns_.reserve(static_cast<size_t>(defs.Count()));
    // Columns follow the order of the field definitions, so a field's index is also its column
    // index.
    for (const TFieldDef& def : defs)
        columns_.emplace_back(def.DataType(), StorageOf(def.DataType()), &arena_);
}

TRowStore::Storage TRowStore::StorageOf(TFieldType type)
{
    switch (type) {
    case ftInteger:
    case ftSmallint:
    case ftByte:
        return Storage::Integer;
    case ftFloat:
    case ftDateTime:
        return Storage::Real;
    case ftBoolean:
        return Storage::Boolean;
    case ftString:
    case ftMemo:
        return Storage::Text;
    case ftBlob:
        return Storage::Blob;
    case ftUnknown:
        break;
    }
    return Storage::Variant;
}

void TRowStore::Reserve(int rows)
{
    const auto count = static_cast<size_t>(rows);
    for (Column& column : columns_) {
        // Rounds up to whole words: at 64 bits a word, 65 rows need (65 + 63) / 64 = 2.
        column.nulls.reserve((count + kBitsPerWord - 1) / kBitsPerWord);
        switch (column.storage) {
        case Storage::Integer:
            column.integers.reserve(count);
            break;
        case Storage::Real:
            column.reals.reserve(count);
            break;
        case Storage::Boolean:
            column.booleans.reserve(count);
            break;
        case Storage::Text:
            column.texts.reserve(count);
            break;
        case Storage::Blob:
            column.blobs.reserve(count);
            break;
        case Storage::Variant:
            column.variants.reserve(count);
            break;
        }
    }
}

int TRowStore::AppendRow()
{
    for (int column = 0; column < ColumnCount(); ++column)
        AddNull(column);
    const int slot = EndRow();
    CompleteRows();
    return slot;
}

int TRowStore::AppendRow(const std::vector<QVariant>& values)
{
    // Values beyond the column count are ignored; fewer would read past the end of the vector.
    QR_ASSERT(values.size() >= columns_.size());
    for (int column = 0; column < ColumnCount(); ++column)
        AddValue(column, values[Index(column)]);
    const int slot = EndRow();
    CompleteRows();
    return slot;
}

void TRowStore::AddValue(int column, const QVariant& value)
{
    if (TFieldValue::IsNull(value)) {
        AddNull(column);
        return;
    }
    switch (Col(column).storage) {
    case Storage::Integer:
        ValuesFor(column, &Column::integers).push_back(StoredAs<qint32>(value));
        break;
    case Storage::Real:
        ValuesFor(column, &Column::reals).push_back(StoredAs<double>(value));
        break;
    case Storage::Boolean:
        ValuesFor(column, &Column::booleans).push_back(StoredAs<bool>(value) ? 1 : 0);
        break;
    case Storage::Text:
        ValuesFor(column, &Column::texts).push_back(StoredAs<QString>(value));
        break;
    case Storage::Blob:
        ValuesFor(column, &Column::blobs).push_back(value.toByteArray());
        break;
    case Storage::Variant:
        ValuesFor(column, &Column::variants).push_back(value);
        break;
    }
}

// Fills each array that lags behind the slot count with zeros or empty values, so that any slot
// can be indexed. Call it only between rows: the assertion refuses a row whose cells are partly
// added.
void TRowStore::CompleteRows()
{
    QR_ASSERT(addedCells_ == 0);
    const auto count = static_cast<size_t>(slotCount_);
    for (Column& column : columns_) {
        switch (column.storage) {
        case Storage::Integer:
            column.integers.resize(count);
            break;
        case Storage::Real:
            column.reals.resize(count);
            break;
        case Storage::Boolean:
            column.booleans.resize(count);
            break;
        case Storage::Text:
            // A text or blob column for which KeepsEntries is false is left without entries for
            // its slots; SetNull makes the same test before it indexes them.
            if (KeepsEntries(column))
                column.texts.resize(count);
            break;
        case Storage::Blob:
            if (KeepsEntries(column))
                column.blobs.resize(count);
            break;
        case Storage::Variant:
            column.variants.resize(count);
            break;
        }
    }
}

// Leaves the slot in place and the slot count as it was; the cells become null and let go of their
// texts and blobs.
void TRowStore::ReleaseRow(int slot)
{
    for (int column = 0; column < ColumnCount(); ++column)
        SetNull(column, slot);
}

void TRowStore::MarkNull(Column& column, int slot, bool isNull)
{
    // Slot 70 at 64 bits a word is bit 6 of word 1. The word must exist already, as nothing here
    // extends the array.
    const std::uint64_t bit = std::uint64_t {1} << (slot % kBitsPerWord);
    std::uint64_t& word = column.nulls[Index(slot / kBitsPerWord)];
    word = isNull ? (word | bit) : (word & ~bit);
}

double TRowStore::VariantNumber(const Column& column, int slot)
{
    return column.storage == Storage::Variant ? column.variants[Index(slot)].toDouble() : 0.0;
}

QVariant TRowStore::Value(int column, int slot) const
{
    // Must come first: a null cell may have no entry in texts or blobs, and its stored 0 would
    // otherwise pass for a real value.
    if (IsNull(column, slot))
        return {};
    const Column& col = Col(column);
    switch (col.storage) {
    case Storage::Integer:
        return col.integers[Index(slot)];
    // Dates come back as their plain day number too, because ftDateTime shares this storage.
    case Storage::Real:
        return col.reals[Index(slot)];
    case Storage::Boolean:
        return col.booleans[Index(slot)] != 0;
    case Storage::Text:
        return col.texts[Index(slot)];
    case Storage::Blob:
        return col.blobs[Index(slot)];
    case Storage::Variant:
        return col.variants[Index(slot)];
    }
    return {};
}

void TRowStore::SetNull(int column, int slot)
{
    Column& col = Col(column);
    // The bit alone makes the cell null; resetting the value as well frees what a text, blob or
    // variant held.
    MarkNull(col, slot, true);
    switch (col.storage) {
    case Storage::Integer:
        col.integers[Index(slot)] = 0;
        break;
    case Storage::Real:
        col.reals[Index(slot)] = 0.0;
        break;
    case Storage::Boolean:
        col.booleans[Index(slot)] = 0;
        break;
    case Storage::Text:
        if (KeepsEntries(col))
            col.texts[Index(slot)] = QString();
        break;
    case Storage::Blob:
        if (KeepsEntries(col))
            col.blobs[Index(slot)] = QByteArray();
        break;
    case Storage::Variant:
        col.variants[Index(slot)] = QVariant();
        break;
    }
}

void TRowStore::SetInteger(int column, int slot, qint32 value)
{
    Column& col = Col(column);
    // The typed setters convert nothing, so the column must have the matching storage; SetValue is
    // the one that converts. Each also clears the null bit, without which the new value would stay
    // hidden from Value and CompareCells.
    QR_ASSERT(col.storage == Storage::Integer);
    col.integers[Index(slot)] = value;
    MarkNull(col, slot, false);
}

void TRowStore::SetFloat(int column, int slot, double value)
{
    Column& col = Col(column);
    QR_ASSERT(col.storage == Storage::Real);
    col.reals[Index(slot)] = value;
    MarkNull(col, slot, false);
}

void TRowStore::SetBoolean(int column, int slot, bool value)
{
    Column& col = Col(column);
    QR_ASSERT(col.storage == Storage::Boolean);
    col.booleans[Index(slot)] = value ? 1 : 0;
    MarkNull(col, slot, false);
}

void TRowStore::SetText(int column, int slot, const QString& value)
{
    Column& col = Col(column);
    QR_ASSERT(col.storage == Storage::Text);
    // Goes through Entries instead of indexing texts directly, because the column may have no
    // entries yet.
    Entries(col, &Column::texts)[Index(slot)] = value;
    MarkNull(col, slot, false);
}

void TRowStore::SetBytes(int column, int slot, const QByteArray& value)
{
    Column& col = Col(column);
    QR_ASSERT(col.storage == Storage::Blob);
    Entries(col, &Column::blobs)[Index(slot)] = value;
    MarkNull(col, slot, false);
}

void TRowStore::SetValue(int column, int slot, const QVariant& value)
{
    if (TFieldValue::IsNull(value)) {
        SetNull(column, slot);
        return;
    }
    Column& col = Col(column);
    switch (col.storage) {
    case Storage::Integer:
        SetInteger(column, slot, StoredAs<qint32>(value));
        break;
    case Storage::Real:
        SetFloat(column, slot, StoredAs<double>(value));
        break;
    case Storage::Boolean:
        SetBoolean(column, slot, StoredAs<bool>(value));
        break;
    case Storage::Text:
        // A held text is passed on by reference, without a temporary QString.
        if (const QString* text = TFieldValue::Held<QString>(value))
            SetText(column, slot, *text);
        else
            SetText(column, slot, value.toString());
        break;
    case Storage::Blob:
        SetBytes(column, slot, value.toByteArray());
        break;
    case Storage::Variant:
        // Variant storage has no typed setter, so the value and its null bit are written here
        // together.
        col.variants[Index(slot)] = value;
        MarkNull(col, slot, false);
        break;
    }
}

int TRowStore::CompareCells(int column, int slotA, int slotB) const
{
    const bool nullA = IsNull(column, slotA);
    const bool nullB = IsNull(column, slotB);
    // Null sorts before every value and equals another null: with only A null this is
    // ThreeWay(false, true), which is -1.
    if (nullA || nullB)
        return ThreeWay(!nullA, !nullB);
    const Column& col = Col(column);
    const size_t a = Index(slotA);
    const size_t b = Index(slotB);
    switch (col.storage) {
    case Storage::Integer:
        return ThreeWay(col.integers[a], col.integers[b]);
    // For example -1.25 is 06:00 and -1.75 is 18:00 on 1899-12-29, yet -1.75 is the smaller
    // number.
    case Storage::Real:
        // A day before 1899-12-30 keeps its time after the minus sign: its raw numbers run backwards.
        if (col.type == ftDateTime)
            return ThreeWay(TDateTimeLine::ToMSecs(col.reals[a]), TDateTimeLine::ToMSecs(col.reals[b]));
        return ThreeWay(col.reals[a], col.reals[b]);
    case Storage::Boolean:
        return ThreeWay(Number(column, slotA), Number(column, slotB));
    case Storage::Text:
        return TTextCompare::Compare(col.texts[a], col.texts[b]);
    // Compares byte by byte; a blob that is the beginning of a longer one comes first.
    case Storage::Blob:
        return ThreeWay(col.blobs[a], col.blobs[b]);
    // Variants are compared by their text even when both hold numbers, so 10 and 9 compare as "10"
    // and "9".
    case Storage::Variant:
        return TTextCompare::Compare(col.variants[a].toString(), col.variants[b].toString());
    }
    return 0;
}
