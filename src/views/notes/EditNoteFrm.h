#pragma once

#include "editors/EditInfoBaseFrm.h"

class QLabel;
class TqrDBEdit;
class TqrDBRichViewEdit;

// The note editor: the title above the note's rich content, edited with the advanced toolbar, and the
// note's related contacts and groups below.
class TEditNoteForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditNoteForm(QWidget* owner = nullptr);

    const TInfoClass& InfoClass() const override;

    QLabel* lblTitle;
    TqrDBEdit* edtTitle;
    TqrDBRichViewEdit* edtContent;

protected:
    QList<TqrDBRichViewEdit*> GetRichViewEdits() const override { return {edtContent}; }
    // The content once the note has a title, else the title.
    QWidget* GetFirstControl() const override;
    // New notes start in the notes' own default font rather than the comment font.
    void ApplyRichViewFont() override;
};

void RegisterNoteEditor();
