#include "DataSetSort.h"

#include "DatabaseError.h"
#include "RowStore.h"

#include <QStringList>

#include <algorithm>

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

void TSortOrder::Sort(std::vector<TRowView::Slot>& rows, const TRowStore& store) const
{
    if (keys_.empty())
        return;
    std::stable_sort(rows.begin(), rows.end(), [&](TRowView::Slot a, TRowView::Slot b) {
        for (const Key& key : keys_) {
            const int order = store.CompareCells(key.column, static_cast<int>(a), static_cast<int>(b));
            if (order != 0)
                return key.descending ? order > 0 : order < 0;
        }
        return false;
    });
}
