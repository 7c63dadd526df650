#include "records/GridViewSetting.h"

#include "qrContnrs.h"

TGridViewSetting::TGridViewSetting(const QString& stretchColumnName, const QString& text)
    : stretchColumnName_(stretchColumnName)
    , sortInfo_(std::make_unique<TDataSetSortInfo>())
{
    if (!text.isEmpty())
        TXmlSerializer::LoadFromXml(*this, text);
}

TGridViewSetting::~TGridViewSetting() = default;

QString TGridViewSetting::Text()
{
    return TXmlSerializer::SaveToXml(*this);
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
    gridViewType_ = value >= gvtAuto && value <= gvtTree ? static_cast<TGridViewType>(value) : gvtAuto;
}

void TGridViewSetting::SetCardLayoutDirectionNumber(int value)
{
    cardLayoutDirection_ = value == cldVertical ? cldVertical : cldHorizontal;
}
