#pragma once

#include "details/InfoAllFieldsFram.h"

// The details pane of diary entries: title, importance, creation and modification time.
class TDiaryAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TDiaryAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};
