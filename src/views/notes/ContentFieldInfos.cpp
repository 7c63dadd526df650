/*
 * Offers the content to search, import and export under one field name, so the three agree. The
 * grid shows a different field, the brief text, which is found by its field name and not by a
 * fixed position.
 */
#include "notes/ContentFieldInfos.h"

#include "DataGrid.h"
#include "KoMultiLang.h"
#include "forms/qrHotkeyUtils.h"

QString TContentFieldInfos::FieldName()
{
    return QStringLiteral("C_ContentPlainText");
}

int TContentFieldInfos::BriefColumn(const TDataGrid& grid)
{
    const TGridColumns& columns = grid.Columns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].FieldName == QLatin1String("C_ContentBrief"))
            return static_cast<int>(i);
    return -1;
}

int TContentFieldInfos::BriefWidth(const TDataGrid& grid)
{
    const int column = BriefColumn(grid);
    if (column < 0)
        return 0;
    // A hidden column has no width on the screen.
    const int shown = grid.ColumnWidth(column);
    // A column designed 200 wide and shown at 150 gives 150; hidden, it gives 200, so a caller
    // still gets a usable width.
    return shown > 0 ? shown : grid.Columns()[column].Width;
}

void TContentFieldInfos::AddFindField(TFindFieldInfoDynArray& infos, const QString& caption)
{
    TFindUtils::AddFieldInfo(infos, THotkeyUtils::RemoveHotkeyMarkers(caption), FieldName());
}

void TContentFieldInfos::AddImportableField(TFieldNameDisplayNamePairDynArray& pairs)
{
    pairs.append({FieldName(), TKoRSStore::GetInstance()->GetContent()});
}

void TContentFieldInfos::AddExportableField(TExportableFieldInfoDynArray& infos, int width)
{
    infos.append({FieldName(), TKoRSStore::GetInstance()->GetContent(), QString(), width});
}
