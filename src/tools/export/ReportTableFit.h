#pragma once

#include <QtGlobal>

class QTextDocument;

// Column widths of a report's tables that follow their content, as the list on screen does, within
// the page: where the page has room for every column's widest line, each column gets that width and
// a share of the room left; otherwise each keeps its longest word whole and the rest of the width goes
// to the columns by how much more they would need. Only words that cannot all fit are broken.
class TReportTableFit
{
public:
    // pageTextWidth: the width in points the document's text takes on a page.
    static void FitColumns(QTextDocument& document, qreal pageTextWidth);
};
