#pragma once

#include "lists/InfoViewBaseFrm.h"

// The diary's list page: each entry's icon, day and content brief, newest day first, and the focused
// entry in the diary body below.
class TDiaryViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TDiaryViewForm(QWidget* owner = nullptr);

    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }

    // "Select a Date" from today, then an editor on a new entry of the chosen day, filed in the
    // diary's default group; nothing on Cancel.
    void NewRecordForPreviousDay();
};

// Files the diary page, its details pane and its editor for the diary class, and the diary panel's
// navigator.
void RegisterDiaryViews();
