#pragma once

#include "forms/qrBaseForms.h"
#include "qrMultiLang.h"

class QComboBox;
class TInfoAllFieldsFrame;
class TInfoObject;

// The pane of all fields in a record editor: the record type's all-fields pane under a choice of
// field ranges.
class TEditInfoAllFieldsFrame : public TqrBaseFrame, public ILanguageChangeListener
{
    Q_OBJECT

public:
    // Made in host, filling it, bound to the record. A record class without an all-fields pane is an
    // assertion failure.
    TEditInfoAllFieldsFrame(QWidget* host, TInfoObject& record);

    void SetRecord(TInfoObject* record);
    TInfoAllFieldsFrame* DetailsFrame() const { return detailsFrame_; }
    void LanguageChanged() override;

    QComboBox* cboFieldRangeTypes;

private:
    void FillFieldRangeItems();
    void FieldRangeChosen(int index);

    TInfoAllFieldsFrame* detailsFrame_ = nullptr;
};
