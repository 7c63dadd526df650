#pragma once

#include "dialogs/qrDataChecker.h"
#include "forms/qrBaseForms.h"

// The base of every window that edits a domain object: the data checker finds the control of a
// failing column in it by data binding, by name and by the window's own control-to-column map.
class TDataEditorBaseForm : public TqrBaseForm, public IDataEditor
{
    Q_OBJECT

public:
    explicit TDataEditorBaseForm(QWidget* owner = nullptr);

    TDataCheckOptions GetCheckOptions() const override;
    QWidget* GetRootControl() const override;
    void FillCtrlFieldMap(TCtrlFieldMap& map) const override;
    QString GetTableName() const override;
};
