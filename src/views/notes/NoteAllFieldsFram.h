#pragma once

#include "details/InfoAllFieldsFram.h"

// The details pane of notes: title, importance, creation and modification time.
class TNoteAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TNoteAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};
