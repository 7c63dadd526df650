// The search executor of a list page and the fields it offers to search, import and export.
#include "DataGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "KoFind.h"
#include "KoMultiLang.h"
#include "lists/GridUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "qrFind.h"
#include "records/GridViewSetting.h"
#include "records/InfoClass.h"
#include "secrets/PasswordObjectBase.h"

namespace
{

// Runs searches for a list page and decides which of its columns can be searched, imported or
// exported. ExecuteFind and CancelFind both end in ShowSearchResult, one with the combined
// conditions and the other with a condition that matches nothing. The field lists are built from
// the columns of grdList, filtered by one predicate per purpose. Search fields must also have a
// suitable type in dataSet_, so without a data set no column is offered for searching.
bool IsOfFindKind(TFieldType type, TFindFieldKind kind)
{
    switch (kind) {
    case TFindFieldKind::Text:
        // A field of any other type fits neither kind and is not offered.
        return type == ftString || type == ftMemo;
    case TFindFieldKind::Date:
        return type == ftDateTime;
    }
    QR_ASSERT(false);
    return false;
}

} // namespace

int TInfoViewBaseForm::ExecuteFind(const QString& conditionText)
{
    // The search needs findConditionInfo_ to be set beforehand, as it supplies the folder
    // condition.
    QR_ASSERT(findConditionInfo_ != nullptr);
    const QString folders = findConditionInfo_->GetFoldersCondition();
    // If only one of the two conditions is given, it is used alone; if both are, they are joined
    // with And. If both are empty, the condition stays empty.
    QString condition = conditionText.isEmpty() ? folders : conditionText;
    if (!conditionText.isEmpty() && !folders.isEmpty())
        condition = TFindUtils::CombineConditions(TFindCombination::And, conditionText, folders);
    ShowSearchResult(condition);
    // Counted after the result is shown, so it is the number of rows found; a page without a data
    // set reports 0.
    return dataSet_ ? dataSet_->DataSet().RecordCount() : 0;
}

void TInfoViewBaseForm::CancelFind()
{
    // A condition that is never true, so the list becomes empty instead of showing every record.
    ShowSearchResult(QStringLiteral("1<>1"));
}

void TInfoViewBaseForm::GetFindFields(TFindFieldKind kind, TFindFieldInfoDynArray& infos)
{
    // Dates leave out the any-field entry, which searches text.
    TFindFieldGroupInfo::GetFindFieldInfos(InfoClass(), kind != TFindFieldKind::Text, infos);
    const TDataSet* rows = dataSet_ ? &dataSet_->DataSet() : nullptr;
    const TGridColumns& columns = grdList->Columns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        // A column without a matching field gives null here and is skipped below.
        const TField* field = rows ? rows->FindField(columns[column].FieldName) : nullptr;
        if (field && IsFindColumn(column) && IsOfFindKind(field->DataType(), kind))
            TFindUtils::AddFieldInfo(
                infos, TqrCxGridUtils::ItemDisplayName(*grdList, column, true), columns[column].FieldName);
    }
}

void TInfoViewBaseForm::GetFindFieldInfos(TFindFieldKind kind, TFindFieldInfoDynArray& infos)
{
    GetFindFields(kind, infos);
    // The two time fields are added whether or not the grid has columns for them.
    if (kind == TFindFieldKind::Date) {
        const TKoRSStore& texts = *TKoRSStore::GetInstance();
        TFindUtils::AddFieldInfo(
            infos, texts.GetTitleOfCreationTimeField(), QStringLiteral("C_CreationTime"));
        TFindUtils::AddFieldInfo(
            infos, texts.GetTitleOfLastModificationTimeField(), QStringLiteral("C_LastModificationTime"));
    }
}

void TInfoViewBaseForm::GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs)
{
    pairs.clear();
    const TGridColumns& columns = grdList->Columns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        if (IsImportableColumn(column))
            pairs.append(
                {columns[column].FieldName, TqrCxGridUtils::ItemDisplayName(*grdList, column, true)});
    }
}

void TInfoViewBaseForm::GetExportableFields(
    const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos)
{
    infos.clear();
    // The setting, not the grid, decides the order and choice of columns.
    for (int i = 0; i < setting.ColumnCount(); ++i) {
        const QString name = setting.Columns(i)->ColumnName;
        const int column = grdList->Model()->ColumnByName(name);
        // A column the grid does not have gives a negative index and is skipped: a setting with A,
        // B and C on a grid with only A and C yields A and C. The width comes from the grid.
        if (column >= 0 && IsExportableColumn(column))
            infos.append({grdList->Columns()[column].FieldName,
                TqrCxGridUtils::ItemDisplayName(*grdList, column, true), grdList->Columns()[column].Name,
                GetColumnWidth(column)});
    }
}

bool TInfoViewBaseForm::IsFindColumn(int column) const
{
    const TGridColumn& item = grdList->Columns().at(column);
    if (!item.Editable)
        return false;
    // The secrets of password records are never searched.
    const TDomainPtr<> sample = InfoClass().Create(NullInteger, false);
    // For a class that is not a password object the cast gives null, and its editable columns can
    // be searched. Protected names are compared with exact case.
    const auto* secrets = dynamic_cast<const TPasswordObject*>(sample.get());
    return !secrets || !secrets->GetProtectedFieldNames().contains(item.FieldName, Qt::CaseSensitive);
}

bool TInfoViewBaseForm::IsImportableColumn(int column) const
{
    return grdList->Columns().at(column).Editable;
}

bool TInfoViewBaseForm::IsExportableColumn(int column) const
{
    // Every column that shows a field's value, whether or not it is edited in place; a picture
    // column (the record's icon) shows none.
    const TGridColumn& item = grdList->Columns().at(column);
    return !item.FieldName.isEmpty() && !item.Decoration;
}

int TInfoViewBaseForm::GetColumnWidth(int column) const
{
    return grdList->ColumnWidth(column);
}
