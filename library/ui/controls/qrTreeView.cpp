/*
 * Switches both scroll bars of a tree view between always off and shown as needed, and repaints
 * the viewport.
 */
#include "controls/qrTreeView.h"

TqrTreeView::TqrTreeView(QWidget* parent)
    : QTreeView(parent)
{
}

void TqrTreeView::SetNoScroll(bool value)
{
    noScroll_ = value;
    const Qt::ScrollBarPolicy policy = value ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    viewport()->update();
}
