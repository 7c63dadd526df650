#pragma once

#include "details/InfoAllFieldsFram.h"

namespace morvallin::test
{

// The all-fields pane of notes as a record type would design it: a title with the priority, the
// content and the dates.
class TNoteFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TNoteFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};

} // namespace morvallin::test
