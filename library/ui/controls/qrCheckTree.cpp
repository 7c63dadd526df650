#include "controls/qrCheckTree.h"

#include "controls/qrCheckIndicatorDelegate.h"

TqrCheckTree::TqrCheckTree(QWidget* parent)
    : TTreeList(parent)
    , ownDelegate_(itemDelegate())
    , noChecks_(new TqrCheckIndicatorDelegate([](const QModelIndex&) { return std::nullopt; }, this))
{
}

void TqrCheckTree::SetShowCheckBoxes(bool show)
{
    showCheckBoxes_ = show;
    // The view's own delegate draws and toggles the model's check boxes.
    setItemDelegate(show ? ownDelegate_ : noChecks_);
    viewport()->update();
}
