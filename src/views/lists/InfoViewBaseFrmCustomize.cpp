// The list page's search bar and its customising dialogs.
#include "TreeList.h"
#include "customize/CustomizeInfoViewFrm.h"
#include "customize/qrCustomizeGridColumnsFrm.h"
#include "lists/GridUtils.h"
#include "lists/GridViewCustomizer.h"
#include "lists/InfoViewBaseFrm.h"
#include "records/ViewSetting.h"
#include "search/AdvancedFindFrm.h"

#include <QVBoxLayout>

void TInfoViewBaseForm::ShowSearchBar(const QString& text)
{
    CancelFind();
    if (searchBar_ != nullptr)
        return;
    searchBar_ = new TAdvancedFindForm(this);
    ContentLayout()->insertWidget(0, searchBar_);
    LayoutPanes();
    searchBar_->Initialize(InfoClass(), *this, text, *this);
    searchBar_->show();
}

bool TInfoViewBaseForm::CustomizeView()
{
    SaveViewSetting();
    return TCustomizeInfoViewForm::Execute(
        *viewSetting_, *customizer_, this, [this] { ApplyViewSetting(); }, this);
}

bool TInfoViewBaseForm::ShowFieldsDialog()
{
    SaveViewSetting();
    const bool changed = TCustomizeGridColumnsForm::Execute(GridSetting(), *customizer_, this);
    // The dialog sets the table view's columns, which the tree shows in its own.
    if (changed && GetGridViewType() == gvtTree)
        TqrCxGridUtils::CopyTableLayoutToTreeList(*grdList, *GetTreeList());
    return changed;
}
