#pragma once

#include "details/InfoAllFieldsFram.h"

// The details pane of tasks: subject, start and due date, importance, state, completion and the
// record's creation and modification times.
class TTaskAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TTaskAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};
