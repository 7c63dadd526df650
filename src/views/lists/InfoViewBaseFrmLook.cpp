// The record list's font and its look under the interface scheme.
#include "DataGrid.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "Options.h"
#include "TreeList.h"
#include "forms/qrInterfaceScheme.h"
#include "forms/qrOfficeTheme.h"
#include "lists/InfoViewBaseFrm.h"

#include <QSplitter>

// Applies the record list's font and matches its splitters and headers to the interface scheme.
// The tree list is optional, so it is tested before use.
void TInfoViewBaseForm::ApplyListFont()
{
    const QFont font = TOptions::GetInstance()->GetRecordListFont().Font;
    grdList->setFont(font);
    if (TTreeList* tree = GetTreeList())
        tree->setFont(font);
}

void TInfoViewBaseForm::ApplyLookAndFeel()
{
    const QColor splitterColor = TqrOfficeColors::GetSplitterColor();
    for (QSplitter* splitter : {spltrList, spltrDetails}) {
        // Qt keeps handle 0 hidden, so the loop starts at 1: three panes have visible handles 1
        // and 2.
        for (int i = 1; i < splitter->count(); ++i) {
            QSplitterHandle* handle = splitter->handle(i);
            QPalette palette = handle->palette();
            palette.setColor(QPalette::Window, splitterColor);
            handle->setPalette(palette);
            handle->setAutoFillBackground(true);
            handle->update();
        }
    }
    TGridHeader* header = grdList->TableView()->Header();
    // The header is native except under an XP scheme, and the tree copies its value so both agree.
    header->SetNativeStyle(!IsXPInterfaceScheme(TOptions::GetInstance()->GetInterfaceScheme()));
    if (TTreeList* tree = GetTreeList())
        tree->Header()->SetNativeStyle(header->NativeStyle());
    grdList->update();
}

void TInfoViewBaseForm::OptionsChanged(TOptionsChangedFlags flags)
{
    // The flags are a bit set, so other changes may arrive alongside the fonts.
    if (flags & ocfFonts)
        ApplyListFont();
}
