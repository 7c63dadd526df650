/*
 * Holds the layout of a grid, with its columns, view type and card settings, and turns it into XML
 * and back through TXmlSerializer. The columns are owned here, and callers get plain pointers to
 * them from AddColumn, FindColumn and Item. Those pointers survive moving and sorting, which only
 * shift the owning pointers, but not Clear or Reset.
 */
#include "records/GridViewSetting.h"

#include "qrContnrs.h"

#include <algorithm>

TGridViewSetting::TGridViewSetting(const QString& stretchColumnName, const QString& text)
    : stretchColumnName_(stretchColumnName)
    , sortInfo_(std::make_unique<TDataSetSortInfo>())
{
    LoadFromXml(text);
}

TGridViewSetting::~TGridViewSetting() = default;

QString TGridViewSetting::SaveToXml()
{
    return TXmlSerializer::SaveToXml(*this);
}

void TGridViewSetting::LoadFromXml(const QString& text)
{
    // Empty text leaves the current settings as they are.
    if (!text.isEmpty())
        TXmlSerializer::LoadFromXml(*this, text);
}

void TGridViewSetting::Reset()
{
    Clear();
    gridViewType_ = gvtAuto;
    cardLayoutDirection_ = cldHorizontal;
    cardWidth_ = kDefaultCardWidth;
}

TGridColumnInfo* TGridViewSetting::AddColumn(const QString& name, int width, bool visible, bool fixed)
{
    TGridColumnInfo* column = AddNew();
    column->ColumnName = name;
    column->Width = width;
    column->Visible = visible;
    column->Fixed = fixed;
    return column;
}

TGridColumnInfo* TGridViewSetting::FindColumn(const QString& name, int* index) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        // Letter case is ignored and the first match wins; AddColumn does not check for duplicate
        // names.
        if (columns_[i]->ColumnName.compare(name, Qt::CaseInsensitive) == 0) {
            if (index)
                *index = static_cast<int>(i);
            return columns_[i].get();
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

void TGridViewSetting::MoveColumn(const QString& name, int newIndex)
{
    int index = -1;
    // An unknown name is ignored, even when newIndex is out of range.
    if (!FindColumn(name, &index))
        return;
    if (newIndex < 0 || newIndex >= Count())
        throw EListError::IndexOutOfBounds(newIndex);
    auto column = std::move(columns_[static_cast<size_t>(index)]);
    columns_.erase(columns_.begin() + index);
    // The column is already out of the list, so newIndex is its final position: moving A to 2 in
    // A, B, C, D gives B, C, A, D.
    columns_.insert(columns_.begin() + newIndex, std::move(column));
}

void TGridViewSetting::SortColumns(const std::function<int(const QString&, const QString&)>& compare)
{
    // compare must return a negative number when its first name sorts before its second; columns
    // it finds equal keep their present order.
    std::stable_sort(columns_.begin(), columns_.end(),
        [&compare](const auto& a, const auto& b) { return compare(a->ColumnName, b->ColumnName) < 0; });
}

TGridColumnInfo* TGridViewSetting::AddNew()
{
    columns_.push_back(std::make_unique<TGridColumnInfo>());
    return columns_.back().get();
}

void TGridViewSetting::Clear()
{
    columns_.clear();
}

int TGridViewSetting::Count() const
{
    return static_cast<int>(columns_.size());
}

TGridColumnInfo* TGridViewSetting::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError::IndexOutOfBounds(index);
    return columns_[static_cast<size_t>(index)].get();
}

void TGridViewSetting::SetGridViewTypeNumber(int value)
{
    // A number outside the range from gvtAuto to gvtTree falls back to gvtAuto instead of being
    // cast.
    gridViewType_ = value >= gvtAuto && value <= gvtTree ? static_cast<TGridViewType>(value) : gvtAuto;
}

void TGridViewSetting::SetCardLayoutDirectionNumber(int value)
{
    // Numbers other than cldVertical become cldHorizontal, which is also the value Reset sets.
    cardLayoutDirection_ = value == cldVertical ? cldVertical : cldHorizontal;
}
