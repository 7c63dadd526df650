#include "DataSetSort.h"

#include "DatabaseError.h"
#include "RowStore.h"
#include "TextCompare.h"

#include <QStringList>

#include <algorithm>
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
        const std::string_view keys(keys_);
        return keys.substr(spanA.first, spanA.second).compare(keys.substr(spanB.first, spanB.second));
    }

private:
    using Span = std::pair<size_t, size_t>;
    static constexpr size_t kNull = std::string::npos;
    static constexpr Span kNullSpan {kNull, 0};

    std::string keys_;
    std::vector<Span> spans_;
};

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
    std::vector<std::optional<TSortKeys>> textKeys(keys_.size());
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (IsTextType(store.ColumnType(keys_[i].column)))
            textKeys[i].emplace(store, keys_[i].column, rows);
    }
    const auto compare = [&](size_t i, TRowView::Slot a, TRowView::Slot b) {
        if (textKeys[i]) {
            if (const int order = textKeys[i]->Compare(a, b); order != 0)
                return order;
        }
        return store.CompareCells(keys_[i].column, static_cast<int>(a), static_cast<int>(b));
    };
    std::stable_sort(rows.begin(), rows.end(), [&](TRowView::Slot a, TRowView::Slot b) {
        for (size_t i = 0; i < keys_.size(); ++i) {
            const int order = compare(i, a, b);
            if (order != 0)
                return keys_[i].descending ? order > 0 : order < 0;
        }
        return false;
    });
}
