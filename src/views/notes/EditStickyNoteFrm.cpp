/*
 * Builds the desktop note's editor out of two kinds of controls. The memo, the attachments and the
 * desktop check box are bound to dsInfo, while the controls for the note's look are copied by
 * hand: RecordReloaded reads them from the note and its settings, and PostActiveControl writes
 * them back before the base class posts. Colour and font skip that second step, since their
 * handlers write to the note at once and repaint the memo through ShowNoteLook.
 * autoSizeChangedByUser_ remembers a click on the autosize box until the record is reloaded or
 * saved.
 */
#include "notes/EditStickyNoteFrm.h"

#include "Options.h"
#include "controls/qrColorPalette.h"
#include "controls/qrDBAttachmentsEdit.h"
#include "controls/qrDBControls.h"
#include "dialogs/qrDialogs.h"
#include "notes/StickyNoteUiUtils.h"
#include "secrets/StickyNote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Members are initialised in the order the header declares them, so siBackColor must stay declared
// ahead of cpBackColor, which is added to that menu. pnlClient belongs to the base class and
// exists by then.
TEditStickyNoteForm::TEditStickyNoteForm(QWidget* owner)
    : TEditInfoBaseForm(owner)
    , mmContent(new TqrDBMemo(pnlClient))
    , aeAttachments(new TqrDBAttachmentsEdit(pnlClient))
    , cbShowOnDesktop(new TqrDBCheckBox(pnlClient))
    , cbAutoSize(new QCheckBox(QStringLiteral("&Autosize"), pnlClient))
    , cbAlwaysOnTop(new QCheckBox(QStringLiteral("Always &on top"), pnlClient))
    , cbUseGradientBackground(new QCheckBox(QStringLiteral("&Use gradient background"), pnlClient))
    , lblTransparency(new QLabel(QStringLiteral("T&ransparency:"), pnlClient))
    , cbTransparency(new QComboBox(pnlClient))
    , actActionFont(new QAction(QStringLiteral("F&ont..."), this))
    , siBackColor(new QMenu(QStringLiteral("&Back Color"), this))
    , cpBackColor(TqrColorPalette::AddToMenu(siBackColor))
{
    setObjectName(QStringLiteral("EditStickyNoteForm"));
    setWindowTitle(QStringLiteral("Desktop Note"));
    resize(680, 420);
    mmContent->setObjectName(QStringLiteral("mmContent"));
    aeAttachments->setObjectName(QStringLiteral("aeAttachments"));
    cbShowOnDesktop->setObjectName(QStringLiteral("cbShowOnDesktop"));
    cbShowOnDesktop->setText(QStringLiteral("S&how on desktop"));
    cbAutoSize->setObjectName(QStringLiteral("cbAutoSize"));
    cbAlwaysOnTop->setObjectName(QStringLiteral("cbAlwaysOnTop"));
    cbUseGradientBackground->setObjectName(QStringLiteral("cbUseGradientBackground"));
    lblTransparency->setObjectName(QStringLiteral("lblTransparency"));
    cbTransparency->setObjectName(QStringLiteral("cbTransparency"));
    actActionFont->setObjectName(QStringLiteral("actActionFont"));
    siBackColor->setObjectName(QStringLiteral("siBackColor"));
    cpBackColor->setObjectName(QStringLiteral("cpBackColor"));
    lblTransparency->setBuddy(cbTransparency);

    // A permanent scroll bar keeps the width left for text constant, so lines don't wrap anew once
    // the note outgrows the memo.
    mmContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmContent->Bind(dsInfo, QStringLiteral("C_Content"));
    aeAttachments->SetDataSource(dsInfo);
    aeAttachments->SetDataField(QStringLiteral("C_Attachments"));
    aeAttachments->setFixedWidth(100);
    cbShowOnDesktop->Bind(dsInfo, QStringLiteral("C_ShowOnDesktop"));
    // Listens to clicked and not toggled: setChecked in RecordReloaded raises toggled as well, and
    // loading a note would then count as a change by the user.
    connect(cbAutoSize, &QCheckBox::clicked, this, [this] { autoSizeChangedByUser_ = true; });
    connect(cpBackColor, &TqrColorPalette::ColorChanged, this, &TEditStickyNoteForm::BackColorPicked);
    connect(actActionFont, &QAction::triggered, this, &TEditStickyNoteForm::ChooseFont);
    addAction(actActionFont);

    tbMain->addSeparator();
    tbMain->addAction(actActionFont);
    tbMain->addAction(siBackColor->menuAction());
    // With InstantPopup a click anywhere on the button opens the palette, as the menu's own action
    // does nothing when triggered.
    if (auto* button = qobject_cast<QToolButton*>(tbMain->widgetForAction(siBackColor->menuAction())))
        button->setPopupMode(QToolButton::InstantPopup);

    auto* content = new QHBoxLayout;
    // The memo takes all the spare width; the attachments keep their fixed 100 pixels.
    content->addWidget(mmContent, 1);
    content->addWidget(aeAttachments);
    auto* transparency = new QHBoxLayout;
    transparency->addWidget(lblTransparency);
    transparency->addWidget(cbTransparency);
    transparency->addStretch(1);
    auto* look = new QHBoxLayout;
    look->addWidget(cbAutoSize);
    look->addWidget(cbAlwaysOnTop);
    look->addWidget(cbUseGradientBackground);
    look->addStretch(1);
    auto* layout = new QVBoxLayout(pnlClient);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(content, 1);
    layout->addWidget(cbShowOnDesktop);
    layout->addLayout(look);
    layout->addLayout(transparency);
    AddAssociatedInfosFrame(*layout, TLinkedRecordRows::ContactsAndGroups);
}

const TInfoClass& TEditStickyNoteForm::InfoClass() const
{
    return TStickyNote::ClassType();
}

QWidget* TEditStickyNoteForm::GetFirstControl() const
{
    return mmContent;
}

// The cast is unchecked and relies on InfoClass naming TStickyNote as this editor's record type. A
// null Record() stays null, which is why the handlers test the result before using it.
TStickyNote* TEditStickyNoteForm::Note() const
{
    return static_cast<TStickyNote*>(Record());
}

void TEditStickyNoteForm::InitializeControls()
{
    TEditInfoBaseForm::InitializeControls();
    TStickyNoteUiUtils::FillTransparencyList(cbTransparency);
    // Lets the drop-down show every step without scrolling.
    cbTransparency->setMaxVisibleItems(cbTransparency->count());
    // Hiding the box doesn't take it out of use: it is still loaded and posted, so a note edited
    // where opacity is unsupported keeps its stored transparency.
    const bool transparencyOffered = TStickyNoteUiUtils::WindowOpacitySupported();
    lblTransparency->setVisible(transparencyOffered);
    cbTransparency->setVisible(transparencyOffered);
}

void TEditStickyNoteForm::LanguageChanged()
{
    TEditInfoBaseForm::LanguageChanged();
    // Refilling loses the selection. The position can stand for it because the steps come in the
    // same order in every language; only their texts differ.
    const int chosen = cbTransparency->currentIndex();
    TStickyNoteUiUtils::FillTransparencyList(cbTransparency);
    const QSignalBlocker blocker(cbTransparency);
    cbTransparency->setCurrentIndex(chosen);
}

void TEditStickyNoteForm::BindRecord()
{
    TEditInfoBaseForm::BindRecord();
    // The base class binds the data-aware controls only, so the look controls are loaded here,
    // once the record is in place.
    RecordReloaded();
}

void TEditStickyNoteForm::RecordReloaded()
{
    TStickyNote* note = Note();
    if (note == nullptr)
        return;
    {
        // Without the blocker SetColor could raise ColorChanged, and BackColorPicked would write
        // the colour back into the note it was just read from.
        const QSignalBlocker blocker(cpBackColor);
        cpBackColor->SetColor(note->GetBackColor());
    }
    ShowNoteLook();
    cbAutoSize->setChecked(note->IsAutoSized());
    // The state just loaded is the new baseline, so HasOtherChanges reports false until the next
    // click.
    autoSizeChangedByUser_ = false;
    const TStickyNoteSettings& settings = note->GetSettings();
    cbAlwaysOnTop->setChecked(settings.GetAlwaysOnTop());
    cbUseGradientBackground->setChecked(settings.GetFormUseGradientBackground());
    const QSignalBlocker blocker(cbTransparency);
    // A stored percentage that is not among the steps, such as 35, gives index -1: the box shows
    // no choice, and PostActiveControl then leaves the stored value alone.
    cbTransparency->setCurrentIndex(cbTransparency->findData(settings.GetFormTransparency()));
}

// Shows the memo in the note's own font, text colour and background. It doesn't test Note() for
// null, so callers must do that first.
void TEditStickyNoteForm::ShowNoteLook()
{
    TFontSetting font;
    Note()->AssignToFont(font);
    mmContent->setFont(font.Font);
    QPalette colors = mmContent->palette();
    colors.setColor(QPalette::Base, Note()->GetBackColor());
    colors.setColor(QPalette::Text, font.Color);
    mmContent->setPalette(colors);
}

void TEditStickyNoteForm::BackColorPicked(const QColor& color)
{
    if (Note() == nullptr)
        return;
    Note()->SetBackColor(color);
    ShowNoteLook();
}

// Only the typeface part is replaced: the text colour read by AssignToFont goes back unchanged
// with AssignFromFont. Cancelling the dialog leaves the note untouched.
void TEditStickyNoteForm::ChooseFont()
{
    if (Note() == nullptr)
        return;
    TFontSetting font;
    Note()->AssignToFont(font);
    TqrFontDialog dialog(this);
    dialog.setCurrentFont(font.Font);
    if (dialog.exec() != QDialog::Accepted)
        return;
    font.Font = dialog.selectedFont();
    Note()->AssignFromFont(font);
    ShowNoteLook();
}

// Copies the unbound look controls into the note first, so that its settings are up to date when
// the base class posts.
void TEditStickyNoteForm::PostActiveControl()
{
    if (TStickyNote* note = Note()) {
        // Needs both a click and a ticked box, so posting after other edits doesn't touch the
        // note's sizing.
        if (autoSizeChangedByUser_ && cbAutoSize->isChecked())
            note->SetAutoSized(true);
        TStickyNoteSettings& settings = note->GetSettings();
        settings.SetAlwaysOnTop(cbAlwaysOnTop->isChecked());
        settings.SetFormUseGradientBackground(cbUseGradientBackground->isChecked());
        // Without a selection currentData is invalid and toInt would give 0, replacing the stored
        // percentage with 0.
        if (cbTransparency->currentIndex() >= 0)
            settings.SetFormTransparency(cbTransparency->currentData().toInt());
    }
    TEditInfoBaseForm::PostActiveControl();
}

void TEditStickyNoteForm::RecordSaved()
{
    TEditInfoBaseForm::RecordSaved();
    // The autosize click is now part of the saved note and must no longer count as a pending
    // change.
    autoSizeChangedByUser_ = false;
}

void RegisterStickyNoteEditor()
{
    TEditInfoBaseForm::RegisterEditFormClass(TStickyNote::ClassType(),
        [](QWidget* owner) -> TEditInfoBaseForm* { return new TEditStickyNoteForm(owner); });
}
