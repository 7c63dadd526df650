#pragma once

#include "details/InfoAllFieldsFram.h"

// The details pane of desktop notes: whether the note is on the desktop, importance, creation and
// modification time.
class TStickyNoteAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TStickyNoteAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};
