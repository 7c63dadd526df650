#pragma once

#include "lists/InfoViewBaseFrm.h"

// The list page of notes: titles and times in the grid, the note's content in the comment pane.
class TNoteViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TNoteViewForm(QWidget* owner = nullptr);

    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
};

// Files the note page and its details pane for the note class.
void RegisterNoteViews();
