#pragma once

#include "lists/InfoViewBaseFrm.h"

// The list page of contacts: their many columns, the gender by name, and the IM and custom columns
// captioned by the data file's options.
class TContactViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TContactViewForm(QWidget* owner = nullptr);
    ~TContactViewForm() override;

    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
    void LanguageChanged() override;

private:
    void CaptionOptionColumns();
    void FillGenderItems();
    void ContactOptionsChanged(TOptionsChangedFlags flags);
};

// Files the contact page and its details pane for the contact class.
void RegisterContactViews();
