#include "DataSetSort.h"

#include "DatabaseError.h"
#include "DateTime.h"
#include "RowStore.h"
#include "TextCompare.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

TSortOrder::TSortOrder(const QString& text, const TFieldDefs& defs)
{
    if (text.trimmed().isEmpty())
        return;
    for (const QString& item : text.split(QLatin1Char(','))) {
        QStringList words = item.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2)
            throw EDatabaseError(
                TDBErrorText::InvalidSort(text, TDBErrorText::SortItemMalformed(item.trimmed())));
        bool descending = false;
        if (words.size() == 2) {
            if (words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                descending = true;
            else if (words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                throw EDatabaseError(
                    TDBErrorText::InvalidSort(text, TDBErrorText::SortDirectionUnknown(words[1])));
        }
        QString name = words[0];
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')))
            name = name.mid(1, name.size() - 2);
        const int column = defs.IndexOf(name);
        if (column < 0)
            throw EDatabaseError(TDBErrorText::InvalidSort(text, TDBErrorText::FieldNotFound(name)));
        keys_.push_back({column, descending});
    }
}

namespace
{

// The sort keys of a text column's values, worked out once by slot: a sort compares each value with
// many others.
class TSortKeys
{
public:
    TSortKeys(const TRowStore& store, int column, const std::vector<TRowView::Slot>& rows)
        : spans_(static_cast<size_t>(store.SlotCount()), kNullSpan)
    {
        for (const TRowView::Slot slot : rows) {
            if (store.IsNull(column, static_cast<int>(slot)))
                continue;
            const size_t start = keys_.size();
            TTextCompare::AppendSortKey(store.Text(column, static_cast<int>(slot)), keys_);
            spans_[slot] = {start, keys_.size() - start};
        }
    }

    // Orders two values by their keys; 0 when the keys are equal or either value is Null, which the
    // cells' own comparison then decides. A Null is marked in its span, so that each of the many
    // comparisons reads no Null bits.
    int Compare(TRowView::Slot a, TRowView::Slot b) const
    {
        const Span& spanA = spans_[a];
        const Span& spanB = spans_[b];
        if (spanA.first == kNull || spanB.first == kNull)
            return 0;
        return std::string_view(keys_.data() + spanA.first, spanA.second)
            .compare(std::string_view(keys_.data() + spanB.first, spanB.second));
    }

private:
    using Span = std::pair<size_t, size_t>;
    static constexpr size_t kNull = std::string::npos;
    static constexpr Span kNullSpan {kNull, 0};

    std::string keys_;
    std::vector<Span> spans_;
};

// The moments of a date-time column's values on the date-time line, worked out once by slot: before
// 1899-12-30 the raw numbers of one day run backwards, and a sort compares each value with many others.
class TMomentKeys
{
public:
    TMomentKeys(const TRowStore& store, int column, const std::vector<TRowView::Slot>& rows)
        : keys_(static_cast<size_t>(store.SlotCount()))
    {
        const double* values = store.RealColumn(column);
        const std::uint64_t* nulls = store.NullBits(column);
        for (const TRowView::Slot slot : rows)
            keys_[slot] = TRowStore::IsNullBit(nulls, static_cast<int>(slot))
                ? kNull
                : TDateTimeLine::ToMSecs(values[slot]);
    }

    // Orders two values as the cells' own comparison does, Null first.
    int Compare(TRowView::Slot a, TRowView::Slot b) const
    {
        const TDateTimeMSecs keyA = keys_[a];
        const TDateTimeMSecs keyB = keys_[b];
        return keyA < keyB ? -1 : (keyB < keyA ? 1 : 0);
    }

private:
    // Below every point of the line.
    static constexpr TDateTimeMSecs kNull = std::numeric_limits<TDateTimeMSecs>::min();

    std::vector<TDateTimeMSecs> keys_;
};

// Compares two rows by one column, ascending: negative, zero or positive.
class TColumnCompare
{
public:
    TColumnCompare(const TRowStore& store, int column, const std::vector<TRowView::Slot>& rows)
        : store_(store)
        , column_(column)
    {
        if (IsTextType(store.ColumnType(column)))
            textKeys_.emplace(store, column, rows);
        else if (store.ColumnType(column) == ftDateTime)
            momentKeys_.emplace(store, column, rows);
    }

    int operator()(TRowView::Slot a, TRowView::Slot b) const
    {
        if (momentKeys_)
            return momentKeys_->Compare(a, b);
        if (textKeys_) {
            if (const int order = textKeys_->Compare(a, b); order != 0)
                return order;
        }
        return store_.CompareCells(column_, static_cast<int>(a), static_cast<int>(b));
    }

    // The keys of a date-time column, which decide alone; nullptr for another column.
    const TMomentKeys* MomentKeys() const { return momentKeys_ ? &*momentKeys_ : nullptr; }

private:
    const TRowStore& store_;
    int column_;
    std::optional<TSortKeys> textKeys_;
    std::optional<TMomentKeys> momentKeys_;
};

// Sorts the rows stably by a comparison that answers negative, zero or positive.
template <class TCompare>
void StableSort(std::vector<TRowView::Slot>& rows, const TCompare& compare, bool descending)
{
    if (descending)
        std::stable_sort(rows.begin(), rows.end(),
            [&compare](TRowView::Slot a, TRowView::Slot b) { return compare(a, b) > 0; });
    else
        std::stable_sort(rows.begin(), rows.end(),
            [&compare](TRowView::Slot a, TRowView::Slot b) { return compare(a, b) < 0; });
}

} // namespace

std::vector<int> TSortOrder::Columns() const
{
    std::vector<int> columns;
    for (const Key& key : keys_)
        columns.push_back(key.column);
    return columns;
}

void TSortOrder::Sort(std::vector<TRowView::Slot>& rows, const TRowStore& store) const
{
    if (keys_.empty())
        return;
    std::vector<TColumnCompare> compares;
    compares.reserve(keys_.size());
    for (const Key& key : keys_)
        compares.emplace_back(store, key.column, rows);
    if (keys_.size() == 1) {
        // The usual sort, by the one column clicked, compares without the loop over the keys, and a
        // date-time column by its keys alone, as cheaply as numbers.
        const TColumnCompare& compare = compares.front();
        const bool descending = keys_.front().descending;
        if (const TMomentKeys* moments = compare.MomentKeys())
            StableSort(
                rows, [moments](TRowView::Slot a, TRowView::Slot b) { return moments->Compare(a, b); },
                descending);
        else
            StableSort(rows, compare, descending);
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](TRowView::Slot a, TRowView::Slot b) {
        for (size_t i = 0; i < keys_.size(); ++i) {
            const int order = compares[i](a, b);
            if (order != 0)
                return keys_[i].descending ? order > 0 : order < 0;
        }
        return false;
    });
}
