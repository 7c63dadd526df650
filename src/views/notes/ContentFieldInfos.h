#pragma once

#include "lists/InfoViewFieldInfo.h"
#include "qrFind.h"

class TDataGrid;

// The rich content of notes and diary entries as their list pages offer it to search, import and
// export: through its plain-text copy, which the records keep beside the rich text.
class TContentFieldInfos
{
public:
    // The plain-text copy of the content.
    static QString FieldName();
    // The grid's column of the content's first line; -1 without one.
    static int BriefColumn(const TDataGrid& grid);
    // That column's width in pixels, its designed width while it is hidden; 0 without the column.
    static int BriefWidth(const TDataGrid& grid);
    // A search field of the plain text, under the caption without its hotkey marker.
    static void AddFindField(TFindFieldInfoDynArray& infos, const QString& caption);
    // "Content" for the importer.
    static void AddImportableField(TFieldNameDisplayNamePairDynArray& pairs);
    // "Content" for the exporter, width in pixels; no grid column shows it.
    static void AddExportableField(TExportableFieldInfoDynArray& infos, int width);
};
