#pragma once

#include "TextCompare.h"

#include <QStringView>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A stable sort of row numbers by a text of each row, as a careful hand-written list sorts by the rule the
// program's data compare by: each text's sort key (TTextCompare::AppendSortKey) is worked out once, the
// keys compare as bytes, and only texts with the same key are compared again. textOf(row) gives the text
// of a row number; rowCount bounds the row numbers.
template <class TTextOf>
void StableSortByTextKeys(std::vector<int>& rows, int rowCount, const TTextOf& textOf, bool descending)
{
    std::string keys;
    std::vector<std::pair<size_t, size_t>> spans(static_cast<size_t>(rowCount));
    for (const int row : rows) {
        const size_t start = keys.size();
        TTextCompare::AppendSortKey(textOf(row), keys);
        spans[size_t(row)] = {start, keys.size() - start};
    }
    const auto compare = [&](int a, int b) {
        const std::string_view all(keys);
        const int byKey = all.substr(spans[size_t(a)].first, spans[size_t(a)].second)
                              .compare(all.substr(spans[size_t(b)].first, spans[size_t(b)].second));
        return byKey != 0 ? byKey : TTextCompare::Compare(textOf(a), textOf(b));
    };
    if (descending)
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return compare(a, b) > 0; });
    else
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return compare(a, b) < 0; });
}
