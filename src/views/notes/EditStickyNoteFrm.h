#pragma once

#include "editors/EditInfoBaseFrm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TStickyNote;
class TqrColorPalette;
class TqrDBAttachmentsEdit;
class TqrDBCheckBox;
class TqrDBMemo;

// The desktop-note editor: the note's plain text with its attachments, whether it stands on the
// desktop, and how its desktop window looks (font, colour, autosize, stays on top, gradient,
// transparency), and its related contacts and groups. The look is kept in the note's settings, not in
// data-aware controls.
class TEditStickyNoteForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditStickyNoteForm(QWidget* owner = nullptr);

    const TInfoClass& InfoClass() const override;
    void LanguageChanged() override;

    TqrDBMemo* mmContent;
    TqrDBAttachmentsEdit* aeAttachments;
    TqrDBCheckBox* cbShowOnDesktop;
    QCheckBox* cbAutoSize;
    QCheckBox* cbAlwaysOnTop;
    QCheckBox* cbUseGradientBackground;
    QLabel* lblTransparency;
    QComboBox* cbTransparency;
    QAction* actActionFont;
    QMenu* siBackColor;
    TqrColorPalette* cpBackColor;

protected:
    void InitializeControls() override;
    void BindRecord() override;
    void RecordSaved() override;
    void PostActiveControl() override;
    void RecordReloaded() override;
    QWidget* GetFirstControl() const override;
    // Autosize switched by the user counts as a change, although it is no column of the note.
    bool HasOtherChanges() const override { return autoSizeChangedByUser_; }

private:
    TStickyNote* Note() const;
    void ShowNoteLook();
    void BackColorPicked(const QColor& color);
    void ChooseFont();

    bool autoSizeChangedByUser_ = false;
};

void RegisterStickyNoteEditor();
