/*
 * Lets the user edit a note's title and rich content, both bound to the base form's data source,
 * so the controls need no copying code here. Registration ties the form to the note's record
 * class, through which the base form class can create it.
 */
#include "notes/EditNoteFrm.h"

#include "Options.h"
#include "controls/qrDBControls.h"
#include "richtext/qrDBRichViewEdit.h"
#include "secrets/Note.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

TEditNoteForm::TEditNoteForm(QWidget* owner)
    : TEditInfoBaseForm(owner)
    , lblTitle(new QLabel(QStringLiteral("T&itle:"), pnlClient))
    , edtTitle(new TqrDBEdit(pnlClient))
    , edtContent(new TqrDBRichViewEdit(pnlClient))
{
    setObjectName(QStringLiteral("EditNoteForm"));
    setWindowTitle(QStringLiteral("Note"));
    resize(640, 480);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtContent->setObjectName(QStringLiteral("edtContent"));
    // With the buddy set, the label's mnemonic, Alt+I, moves the focus to the title edit.
    lblTitle->setBuddy(edtTitle);
    edtTitle->Bind(dsInfo, QStringLiteral("C_Title"));
    edtContent->SetToolbarVisible(true);
    edtContent->SetAdvancedEdit(true);
    edtContent->SetDataSource(dsInfo);
    edtContent->SetDataField(QStringLiteral("C_Content"));
    // Notes are long texts that are saved while the editor stays open.
    tbMain->insertAction(actFileSaveAndNew, actFileSave);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(lblTitle);
    titleRow->addWidget(edtTitle, 1);
    auto* layout = new QVBoxLayout(pnlClient);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(titleRow);
    layout->addWidget(edtContent, 1);
    // Added last, so the linked records stand below the content, which has the stretch.
    AddAssociatedInfosFrame(*layout, TLinkedRecordRows::ContactsAndGroups);
}

const TInfoClass& TEditNoteForm::InfoClass() const
{
    return TNote::ClassType();
}

QWidget* TEditNoteForm::GetFirstControl() const
{
    // The cast relies on this form being registered for TNote alone. A note with a title opens in
    // its content; without a record or a title the focus goes to the title edit.
    const auto* note = static_cast<const TNote*>(Record());
    if (note != nullptr && !note->GetTitle().isEmpty())
        return edtContent;
    return edtTitle;
}

void TEditNoteForm::ApplyRichViewFont()
{
    // The option is read at each call, so a changed default font takes effect the next time this
    // runs.
    const TFontSetting font = TOptions::GetInstance()->GetDefaultNoteFont();
    edtContent->SetDefaultFontFrom(font.Font, font.Color);
}

void RegisterNoteEditor()
{
    TEditInfoBaseForm::RegisterEditFormClass(
        TNote::ClassType(), [](QWidget* owner) -> TEditInfoBaseForm* { return new TEditNoteForm(owner); });
}
