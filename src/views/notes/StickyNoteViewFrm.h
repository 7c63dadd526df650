#pragma once

#include "lists/InfoViewBaseFrm.h"

#include <functional>

// The list page of desktop notes: whether each stands on the desktop (ticked in place) and its text,
// the focused note's text in the comment pane. A note's text is imported from and exported to a
// plain-text file.
class TStickyNoteViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    // Asks for the text file to read (forSaving false) or write; empty when cancelled.
    using TTextFileChooser = std::function<QString(QWidget* owner, bool forSaving)>;

    explicit TStickyNoteViewForm(QWidget* owner = nullptr);

    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }

    bool CanImportExportFile() const override { return true; }
    // Opens a new desktop note in the shown group with the chosen file's text, read as UTF-16 or UTF-8
    // by its byte-order mark, else as UTF-8 or, failing that, as a legacy 8-bit text. The note counts as
    // changed, so that closing its editor asks to save it.
    TEditInfoBaseForm* ImportRecordFromFile() override;
    // Writes the focused note's text to the chosen file as UTF-16 and says whether that worked; a
    // failed write leaves no file behind and an existing file as it was.
    void ExportRecordToFile() override;
    // The open and save dialogs of text files unless replaced.
    void SetTextFileChooser(TTextFileChooser chooser) { chooser_ = std::move(chooser); }

private:
    TTextFileChooser chooser_;
};

// Files the desktop-note page and its details pane for the desktop-note class.
void RegisterStickyNoteViews();
