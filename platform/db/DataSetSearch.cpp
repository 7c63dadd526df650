// Bookmarks, Locate and Lookup, the client filter with FindFirst and its kin, and the client sort.
#include "DataSet.h"
#include "DataSetFilter.h"
#include "DataSetSort.h"
#include "DatabaseError.h"
#include "FieldValue.h"
#include "RowStore.h"
#include "RowView.h"
#include "TextCompare.h"
#include "ValueSearch.h"

#include <QStringList>

#include <limits>
#include <optional>

namespace
{

// How a key compares its column, decided once per search.
enum class KeyKind { Text, Number, Other };

// One key of a Locate or Lookup, its search value converted to the column's type.
struct SearchKey {
    // Index of the field, used unchanged as the column number in the store.
    int column;
    KeyKind kind;
    QVariant value; // Null, or the canonical value of the type
    double number; // the value as a number, for numeric and Boolean columns
    QString text; // the value as text, for text columns
};

// Text is tested first, as it alone heeds the Locate options. A Boolean counts as a number:
// IndexOfMatch turns True into -1 and False into 0 before the comparison.
KeyKind KindOf(TFieldType type)
{
    if (IsTextType(type))
        return KeyKind::Text;
    return IsNumericType(type) || type == ftBoolean ? KeyKind::Number : KeyKind::Other;
}

// Splits "A;B" into field indexes, raising for an unknown field.
std::vector<int> ColumnsOf(const QString& fieldNames, const TFields& fields)
{
    std::vector<int> columns;
    // Empty parts are kept, so "A; B" gives two names, while "A;" also looks up an empty name. The
    // order of the names is the order in which the search values must come.
    for (const QString& name : fieldNames.split(QLatin1Char(';')))
        columns.push_back(fields.FieldByName(name.trimmed())->Index());
    return columns;
}

// The options bear on text keys only; a number or any other value has to be equal whatever they
// say.
bool KeyMatches(const SearchKey& key, const TRowStore& store, int slot, TLocateOptions options)
{
    // When either side is Null, the row matches only if both are. A Null key thus finds Null cells
    // and never an empty text or a zero.
    if (store.IsNull(key.column, slot) || key.value.isNull())
        return store.IsNull(key.column, slot) && key.value.isNull();
    if (key.kind == KeyKind::Text) {
        const QString& text = store.Text(key.column, slot);
        const QString& wanted = key.text;
        const Qt::CaseSensitivity cs
            = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // The cell must begin with the key, not the key with the cell: "Smith" finds "Smithson",
        // but "Smithson" does not find "Smith".
        if (options.testFlag(loPartialKey))
            return cs == Qt::CaseInsensitive ? TTextCompare::StartsWith(text, wanted)
                                             : text.startsWith(wanted);
        return cs == Qt::CaseInsensitive ? TTextCompare::Equal(text, wanted) : text == wanted;
    }
    if (key.kind == KeyKind::Number)
        return store.Number(key.column, slot) == key.number;
    return store.Value(key.column, slot) == key.value;
}

// Must stay apart from -1, which means no slot, and from the slots themselves, which count from 0.
constexpr int kSeveralSlots = -2;

// The integer a number searched for in an integer column is; none for a fraction or a number out of range,
// which no row holds.
std::optional<qint32> IntegerKey(double wanted)
{
    // The test is written as a negation so that NaN, for which both comparisons are false, is
    // turned away too. It has to come before the cast, which is undefined for a double outside the
    // range of the integer.
    if (!(wanted >= std::numeric_limits<qint32>::min() && wanted <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    const auto key = static_cast<qint32>(wanted);
    // The cast drops the fraction, so 2.5 becomes 2, differs from the number wanted and gives
    // none, while 2.0 gives 2.
    return key == wanted ? std::optional<qint32>(key) : std::nullopt;
}

// The one slot, live or deleted, whose integer column holds key; -1 for none, kSeveralSlots for more.
// The column is read in the order of its array, where a sorted view would jump about in it.
int OnlySlotHolding(const TRowStore& store, int column, qint32 key)
{
    const qint32* integers = store.IntegerColumn(column);
    const std::uint64_t* nullBits = store.NullBits(column);
    const int count = store.SlotCount();
    int found = -1;
    for (int slot = IndexOfValue(integers, 0, count, key); slot < count;
         slot = IndexOfValue(integers, slot + 1, count, key)) {
        // The array has a number in the slot of a Null cell as well, and it may happen to equal
        // the key. With 7 at slots 3 and 9 and slot 3 Null, the answer is 9, not kSeveralSlots.
        if (TRowStore::IsNullBit(nullBits, slot))
            continue;
        if (found >= 0)
            return kSeveralSlots;
        found = slot;
    }
    return found;
}

// Answers a position in the view, not a slot. Walking in view order makes the first hit the one
// that comes first under the current sort and filter.
int FirstVisibleHolding(const TRowStore& store, const TRowView& view, int column, qint32 key)
{
    const qint32* integers = store.IntegerColumn(column);
    const std::uint64_t* nullBits = store.NullBits(column);
    for (int index = 0; index < view.VisibleCount(); ++index) {
        const int slot = view.VisibleSlot(index);
        if (integers[slot] == key && !TRowStore::IsNullBit(nullBits, slot))
            return index;
    }
    return -1;
}

// Generation 3 and slot 17 give "3:17", the form that BookmarkSlot takes apart again.
TBookmark MakeBookmark(quint64 generation, int slot)
{
    return QStringLiteral("%1:%2").arg(generation).arg(slot);
}

} // namespace

// ---- bookmarks

TBookmark TDataSet::GetBookmark() const
{
    // While the filter handler is looking at a probed row there is no bookmark, since the cursor's
    // slot is not the row whose fields are being read.
    const int slot = probeSlot_ < 0 ? CurrentSlot() : -1;
    if (slot < 0)
        return {};
    return MakeBookmark(generation_, slot);
}

// Gives the slot, or -1 for a bookmark that is malformed, of another generation or not ordered by
// the view. It does not ask whether the row is visible; callers that move the cursor must check
// that themselves.
int TDataSet::BookmarkSlot(const TBookmark& bookmark) const
{
    if (!Active())
        return -1;
    const qsizetype colon = bookmark.indexOf(QLatin1Char(':'));
    bool generationOk = false;
    bool slotOk = false;
    const quint64 generation = bookmark.left(colon).toULongLong(&generationOk);
    const int slot = bookmark.mid(colon + 1).toInt(&slotOk);
    // Without a colon, left and mid both return the whole text, so "12" would read as generation
    // 12 and slot 12; the test of colon rejects it. The slot's range is checked before the view is
    // asked about it.
    if (colon < 0 || !generationOk || !slotOk || generation != generation_ || slot < 0
        || slot >= Store().SlotCount())
        return -1;
    return view_.OrderOf(slot) >= 0 ? slot : -1;
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const
{
    const int slot = BookmarkSlot(bookmark);
    return slot >= 0 && view_.IndexOfVisible(slot) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& bookmark)
{
    CheckActive();
    CheckBrowseMode();
    const int slot = BookmarkSlot(bookmark);
    // Looked up after CheckBrowseMode, so the position belongs to the view as that call leaves it.
    const int index = slot >= 0 ? view_.IndexOfVisible(slot) : -1;
    // Raised before the first scroll event, so a failed jump leaves the cursor where it was and no
    // BeforeScroll without its AfterScroll.
    if (index < 0)
        throw EDatabaseError(TDBErrorText::RecordNotFound());
    Fire(events_.BeforeScroll);
    MoveTo(index, false, false);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterScroll);
}

// ---- rows by position

quint64 TDataSet::RowsVersion() const
{
    // The generation tells a reload apart from a change that leaves the view's count where it was.
    return Active() ? (generation_ << 32) + view_.Version() : 0;
}

QVariant TDataSet::ValueAt(int index, int column) const
{
    if (!Active() || index < 0 || index >= view_.VisibleCount() || column < 0 || column >= FieldCount())
        return {};
    // The row being edited shows its buffer, so that a control displays changes not yet stored.
    if (state_ == dsEdit && index == cursor_)
        return buffer_[static_cast<size_t>(column)];
    try {
        return StoredValue(column, view_.VisibleSlot(index));
    } catch (const EqrDBException&) {
        // A control draws what it is given, in a paint that must not fail: a column left for later
        // whose file was closed since shows empty.
        return {};
    }
}

// 0 stands for no row; IndexOfRowId answers -1 for it.
quint64 TDataSet::RowIdAt(int index) const
{
    if (!Active() || index < 0 || index >= view_.VisibleCount())
        return 0;
    return TRowsSnapshot::RowId(generation_, view_.VisibleSlot(index));
}

TRowsSnapshot TDataSet::VisibleRows() const
{
    TRowsSnapshot rows;
    if (Active()) {
        rows.slots_ = view_.VisibleList();
        rows.generation_ = generation_;
    }
    return rows;
}

// The upper 32 bits hold the low half of the generation and the lower 32 the slot plus one. An id
// of 0x0000000500000001 is therefore slot 0 of generation 5.
int TDataSet::IndexOfRowId(quint64 rowId) const
{
    if (!Active() || rowId >> 32 != (generation_ & 0xffffffffU))
        return -1;
    // Made signed before the subtraction, so that a lower half of 0 becomes -1 instead of wrapping
    // round. The range is checked in 64 bits before the value is narrowed to int.
    const auto slot = static_cast<qint64>(rowId & 0xffffffffU) - 1;
    return slot >= 0 && slot < Store().SlotCount() ? view_.IndexOfVisible(static_cast<int>(slot)) : -1;
}

// Works for any visible row without moving the cursor.
TBookmark TDataSet::BookmarkAt(int index) const
{
    if (!Active() || index < 0 || index >= view_.VisibleCount())
        return {};
    return MakeBookmark(generation_, view_.VisibleSlot(index));
}

// Compares places in the view's order, not slot numbers, so the answer follows the sort. A
// bookmark that no longer resolves counts as -1: it comes before every good one and equals another
// such bookmark.
int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const
{
    const int slotA = BookmarkSlot(a);
    const int slotB = BookmarkSlot(b);
    const int orderA = slotA >= 0 ? view_.OrderOf(slotA) : -1;
    const int orderB = slotB >= 0 ? view_.OrderOf(slotB) : -1;
    return orderA < orderB ? -1 : (orderA > orderB ? 1 : 0);
}

// ---- Locate and Lookup

int TDataSet::IndexOfMatch(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) const
{
    CheckActive();
    const std::vector<int> columns = ColumnsOf(keyFields, fields_);
    // Has to come before any comparison, as the search reads the cells straight from the store.
    ReadDeferredColumns(columns);
    QVariantList values;
    // A single field takes its value bare or in a list of one; several fields need a list with one
    // value for each.
    if (columns.size() == 1 && keyValues.typeId() != QMetaType::QVariantList)
        values.append(keyValues);
    else
        values = keyValues.toList();
    if (values.size() != static_cast<qsizetype>(columns.size()))
        throw EDatabaseError(TDBErrorText::FieldCountMismatch(
            static_cast<int>(columns.size()), static_cast<int>(values.size())));

    std::vector<SearchKey> keys;
    for (size_t i = 0; i < columns.size(); ++i) {
        const TFieldType type = fields_[columns[i]]->DataType();
        QVariant value;
        // A value that the column cannot hold matches no row.
        if (!TFieldValue::TryConvert(
                values[static_cast<qsizetype>(i)], IsTextType(type) ? ftString : type, value))
            return -1;
        // Filled for every key but compared only for keys of kind Number, so a meaningless 0 for a
        // text or a date does no harm.
        const double number = type == ftBoolean ? (value.toBool() ? -1.0 : 0.0) : value.toDouble();
        keys.push_back({columns[i], KindOf(type), value, number, value.toString()});
    }
    // The usual search by a key column: one integer compared straight in the column's array. The one
    // row holding it is placed in the view; only for several does the view's order decide.
    const TRowStore& store = Store();
    // A Null key takes the general loop below, because both integer searches skip Null cells and
    // could never find it.
    if (keys.size() == 1 && !keys[0].value.isNull() && store.IntegerColumn(keys[0].column)) {
        const std::optional<qint32> key = IntegerKey(keys[0].number);
        if (!key)
            return -1;
        const int slot = OnlySlotHolding(store, keys[0].column, *key);
        // Deleted slots count as well, so one live and one deleted row with the same key go on to
        // the search by view. A single slot that is filtered out is no match, as IndexOfVisible
        // has no place for it.
        if (slot != kSeveralSlots)
            return slot < 0 ? -1 : view_.IndexOfVisible(slot);
        return FirstVisibleHolding(store, view_, keys[0].column, *key);
    }
    // The first match in view order wins, and a row is given up at its first key that differs.
    for (int index = 0; index < view_.VisibleCount(); ++index) {
        const int slot = view_.VisibleSlot(index);
        if (std::all_of(keys.begin(), keys.end(),
                [&](const SearchKey& key) { return KeyMatches(key, store, slot, options); }))
            return index;
    }
    return -1;
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    CheckActive();
    CheckBrowseMode();
    const int index = IndexOfMatch(keyFields, keyValues, options);
    // A failed search leaves the cursor in place and fires no scroll event.
    if (index < 0)
        return false;
    Fire(events_.BeforeScroll);
    MoveTo(index, false, false);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterScroll);
    return true;
}

QVariant TDataSet::Lookup(
    const QString& keyFields, const QVariant& keyValues, const QString& resultFields) const
{
    // Searches with no options, so text must match in full and in case. Neither the cursor nor the
    // scroll events are involved.
    const int index = IndexOfMatch(keyFields, keyValues, {});
    // Resolved before the result of the search is tested, so an unknown result field raises even
    // when no row matches.
    const std::vector<int> columns = ColumnsOf(resultFields, fields_);
    if (index < 0)
        return {};
    const int slot = view_.VisibleSlot(index);
    if (columns.size() == 1)
        return StoredValue(columns[0], slot);
    QVariantList values;
    for (const int column : columns)
        values.append(StoredValue(column, slot));
    return values;
}

// ---- filter

bool TDataSet::AcceptedByHandler(int slot)
{
    // Declared before the probe begins, so the data set returns to its own row even if the handler
    // or SyncStoredRow throws.
    struct ProbeGuard {
        TDataSet& dataSet;
        ~ProbeGuard()
        {
            dataSet.probeSlot_ = -1;
            dataSet.SyncStoredRow();
        }
    } guard {*this};
    // Set before SyncStoredRow, so that the handler reads the fields of this row and not of the
    // cursor's.
    probeSlot_ = slot;
    SyncStoredRow();
    // A handler that leaves the flag alone keeps the row.
    bool accept = true;
    onFilterRecord_(*this, accept);
    return accept;
}

TRowView::SlotOrder TDataSet::VisibleOrder()
{
    if (!sort_ || sort_->IsEmpty())
        return {};
    // The columns must be in the store before the returned function runs, as the sort reads them
    // there directly.
    ReadDeferredColumns(sort_->Columns());
    return [this](std::vector<TRowView::Slot>& rows) { sort_->Sort(rows, Store()); };
}

TRowView::SlotFilter TDataSet::VisibleFilter()
{
    if (!filtered_ || (!filter_ && !onFilterRecord_))
        return {};
    // All columns are read, not just those named in the filter text, since the handler may look at
    // any field.
    ReadDeferredColumns();
    return [this](std::vector<TRowView::Slot>& rows) {
        // The parsed filter goes first, so the handler, which costs a probe for each row, is
        // called only for the rows left.
        if (filter_)
            filter_->Select(Store(), rows);
        if (onFilterRecord_)
            std::erase_if(
                rows, [this](TRowView::Slot slot) { return !AcceptedByHandler(static_cast<int>(slot)); });
    };
}

void TDataSet::Refilter()
{
    if (!Active())
        return;
    CheckBrowseMode();
    Fire(events_.BeforeScroll);
    view_.Refilter(VisibleFilter());
    // The cursor goes to the first row of the new view, even if its former row is still visible;
    // SetSort, by contrast, stays on the row.
    MoveTo(0, true, view_.VisibleCount() == 0);
    NotifyDataChanged(nullptr);
    Fire(events_.AfterScroll);
}

void TDataSet::SetFilter(const QString& text)
{
    if (text == filterText_)
        return;
    std::unique_ptr<TFilterExpression> expression;
    // An expression is bound to the columns, so while the data set is closed only the text is
    // kept. A parse error is raised here, before any member changes, and leaves the old filter in
    // force.
    if (Active() && !text.trimmed().isEmpty())
        expression = std::make_unique<TFilterExpression>(text, fieldDefs_);
    filterText_ = text;
    filter_ = std::move(expression);
    if (filtered_)
        Refilter();
}

void TDataSet::SetFiltered(bool value)
{
    if (value == filtered_)
        return;
    filtered_ = value;
    // Needed for switching off too: VisibleFilter then returns an empty function and the hidden
    // rows come back.
    Refilter();
}

void TDataSet::SetOnFilterRecord(TFilterRecordEvent handler)
{
    onFilterRecord_ = std::move(handler);
    // Any assignment while filtered runs the filter again, even when the same handler is given.
    if (filtered_)
        Refilter();
}

// Uses the filter and the handler even when filtered_ is off, so one can step through matches
// while all rows show. With neither set every row matches, and FindNext simply moves one row on.
bool TDataSet::FindMatch(int from, int step)
{
    CheckActive();
    CheckBrowseMode();
    if (filter_ || onFilterRecord_)
        ReadDeferredColumns();
    const auto matches = [this](int slot) {
        return (!filter_ || filter_->Matches(Store(), slot)) && (!onFilterRecord_ || AcceptedByHandler(slot));
    };
    // A start outside the view ends the loop at once: from the last of 10 rows, FindNext starts at
    // 10 and answers false with the cursor unmoved.
    for (int index = from; index >= 0 && index < view_.VisibleCount(); index += step) {
        if (matches(view_.VisibleSlot(index))) {
            Fire(events_.BeforeScroll);
            MoveTo(index, false, false);
            NotifyDataChanged(nullptr);
            Fire(events_.AfterScroll);
            return true;
        }
    }
    return false;
}

bool TDataSet::FindFirst()
{
    return FindMatch(0, 1);
}

bool TDataSet::FindLast()
{
    // With no records the start is -1, and the answer is false.
    return FindMatch(RecordCount() - 1, -1);
}

bool TDataSet::FindNext()
{
    return FindMatch(cursor_ + 1, 1);
}

bool TDataSet::FindPrior()
{
    return FindMatch(cursor_ - 1, -1);
}

// ---- sort

void TDataSet::SetSort(const QString& text)
{
    if (!Active()) {
        // Kept unchecked while closed, so a mistake in the text is not reported by this call.
        sortText_ = text;
        return;
    }
    // Parsed first, so a bad text raises while the old sort and the cursor are still untouched.
    auto order = std::make_unique<TSortOrder>(text, fieldDefs_);
    CheckBrowseMode();
    // Remembered as a slot, since the row's position changes with the new order while its slot
    // does not.
    const int current = CurrentSlot();
    sortText_ = text;
    sort_ = std::move(order);
    // The filter is handed over with the order, so rows hidden before stay hidden after sorting.
    view_.Arrange(VisibleOrder(), VisibleFilter());
    const int index = current >= 0 ? view_.IndexOfVisible(current) : -1;
    if (index >= 0)
        MoveTo(index, false, false);
    else
        MoveTo(0, true, view_.VisibleCount() == 0);
    NotifyDataChanged(nullptr);
}
