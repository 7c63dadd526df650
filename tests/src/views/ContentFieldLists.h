#pragma once

#include "lists/InfoViewBaseFrm.h"

#include <QStringList>

namespace morvallin::test
{

// What a list page of records with rich content offers to search, import and export.
struct TContentFieldLists {
    // "caption=field" of the text and date search fields (their first field).
    QStringList TextFinds;
    QStringList DateFinds;
    // "field=caption" of the importable fields.
    QStringList Imports;
    // "field=caption@width" of the exportable fields.
    QStringList Exports;
};

// The page's lists as the search page, the importer and the exporter ask for them.
TContentFieldLists ContentFieldListsOf(TInfoViewBaseForm& page);

} // namespace morvallin::test
