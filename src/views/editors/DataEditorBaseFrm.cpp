/*
 * Gives the data checker default answers: every listed way of finding a control is on, the window
 * itself is the root, and the map and table name stay empty unless a subclass supplies them.
 */
#include "editors/DataEditorBaseFrm.h"

TDataEditorBaseForm::TDataEditorBaseForm(QWidget* owner)
    : TqrBaseForm(owner)
{
}

TDataCheckOptions TDataEditorBaseForm::GetCheckOptions() const
{
    return dcoDataBinding | dcoNameEqualsField | dcoNameContainsField | dcoCtrlFieldMap;
}

QWidget* TDataEditorBaseForm::GetRootControl() const
{
    return const_cast<TDataEditorBaseForm*>(this);
}

void TDataEditorBaseForm::FillCtrlFieldMap(TCtrlFieldMap&) const { }

QString TDataEditorBaseForm::GetTableName() const
{
    return {};
}
