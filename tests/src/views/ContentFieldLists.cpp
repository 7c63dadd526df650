/*
 * Flattens what a list page offers for searching, importing and exporting into plain strings that
 * a test can compare in one step. Entries keep the order in which the page returns them.
 */
#include "ContentFieldLists.h"

#include "records/ViewSetting.h"

namespace morvallin::test
{
namespace
{

QStringList FindNames(TInfoViewBaseForm& page, TFindFieldKind kind)
{
    TFindFieldInfoDynArray infos;
    page.GetFindFieldInfos(kind, infos);
    QStringList names;
    // A search entry may cover several fields; the first one stands for it, and an entry without
    // fields ends in a bare equals sign.
    for (const TFindFieldInfo& info : infos)
        names.append(info.DisplayName + u'=' + info.FieldNames.value(0));
    return names;
}

} // namespace

TContentFieldLists ContentFieldListsOf(TInfoViewBaseForm& page)
{
    TContentFieldLists lists;
    lists.TextFinds = FindNames(page, TFindFieldKind::Text);
    lists.DateFinds = FindNames(page, TFindFieldKind::Date);
    TFieldNameDisplayNamePairDynArray pairs;
    page.GetImportableFields(pairs);
    for (const TFieldNameDisplayNamePair& pair : pairs)
        lists.Imports.append(pair.FieldName + u'=' + pair.DisplayName);
    TExportableFieldInfoDynArray exported;
    // Exportable fields are asked for with the page's current grid setting.
    page.GetExportableFields(page.GetViewSetting()->GetGridViewSetting(), exported);
    for (const TExportableFieldInfo& info : exported)
        lists.Exports.append(
            QStringLiteral("%1=%2@%3").arg(info.FieldName, info.DisplayName).arg(info.Width));
    return lists;
}

} // namespace morvallin::test
