#pragma once

#include "TreeList.h"

class TqrCheckIndicatorDelegate;

// A data tree whose check boxes can be switched off, as where the same tree serves for picking
// several nodes and for browsing.
class TqrCheckTree : public TTreeList
{
    Q_OBJECT

public:
    explicit TqrCheckTree(QWidget* parent = nullptr);

    bool ShowCheckBoxes() const { return showCheckBoxes_; }
    void SetShowCheckBoxes(bool show);

private:
    bool showCheckBoxes_ = true;
    QAbstractItemDelegate* ownDelegate_;
    TqrCheckIndicatorDelegate* noChecks_;
};
