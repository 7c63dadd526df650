#include "import/ImportableFieldInfoProvider.h"

#include "DataGrid.h"
#include "DataSet.h"
#include "KoCurrentDBFile.h"
#include "import/ImportInfoHelpers.h"
#include "lists/GridUtils.h"
#include "lists/InfoViewBaseFrm.h"
#include "qrDB.h"
#include "records/InfoClass.h"

#include <memory>

namespace
{

// Columns that the program fills itself on every new record.
bool IsImportFilledByProgram(const QString& fieldName, const TInfoClass& infoClass)
{
    static const QStringList own {QStringLiteral("C_AttachmentFlag"), QStringLiteral("C_CreationTime"),
        QStringLiteral("C_LastModificationTime"), QStringLiteral("C_DeletedFlag")};
    return fieldName.compare(infoClass.GetIDFieldName(), Qt::CaseInsensitive) == 0
        || own.contains(fieldName, Qt::CaseInsensitive);
}

} // namespace

TImportableFieldInfoProvider::TImportableFieldInfoProvider(const TInfoClass& infoClass)
    : infoClass_(infoClass)
{
}

void TImportableFieldInfoProvider::GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs)
{
    pairs.clear();
    const TViewFormClass pageClass = FindViewFormClass(infoClass_);
    if (!pageClass)
        return;
    const std::unique_ptr<TInfoViewBaseForm> page(pageClass.Create(nullptr));
    page->GetImportableFields(pairs);
    // The list grids mark only the columns edited in place; every other column of the page that stands
    // for a column of the record's table may be filled from a file as well.
    const TDataSet& table = TKoCurrentDBFile::GetConnection()->GetTableStructure(infoClass_.GetTableName());
    const TDataGrid& grid = *page->Grid();
    const TGridColumns& columns = grid.Columns();
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const QString& fieldName = columns[column].FieldName;
        const bool known = std::any_of(pairs.begin(), pairs.end(),
            [&fieldName](const TFieldNameDisplayNamePair& pair) { return pair.FieldName == fieldName; });
        if (known || fieldName.isEmpty() || IsImportFilledByProgram(fieldName, infoClass_)
            || !table.FindField(fieldName))
            continue;
        pairs.append({fieldName, TqrCxGridUtils::ItemDisplayName(grid, column, true)});
    }
    TImportInfoHelper::CreateFor(infoClass_)->AddImportableFields(pairs);
}
