/*
 * Runs a modal dialog that loads one group, shows its present name beside an edit holding the same
 * text, and writes the new name back on OK. accept hands the trimmed text to the loaded object and
 * lets TqrDataChecker run validation and save as one step; the dialog closes only when both went
 * through.
 */
#include "groups/EditFolderFrm.h"

#include "forms/qrUIUtils.h"
#include "groups/GroupDialogParts.h"
#include "records/Folder.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool TEditFolderForm::Execute(int folderID, QWidget* owner)
{
    TEditFolderForm form(TUIUtils::GetDialogOwner(owner, true), folderID);
    return form.ShowModal() == QDialog::Accepted;
}

TEditFolderForm::TEditFolderForm(QWidget* owner, int folderID)
    : TDataEditorBaseForm(owner)
    , lblOldName(new QLabel(QStringLiteral("Old name:"), this))
    , stOldName(new QLabel(this))
    , lblNewName(new QLabel(QStringLiteral("&New name:"), this))
    , edtNewName(new QLineEdit(this))
    , folder_(TDomainObject::Create<TFolder>(folderID))
{
    setObjectName(QStringLiteral("EditFolderForm"));
    setWindowTitle(QStringLiteral("Rename Group"));
    const std::pair<const char*, QWidget*> names[] = {{"lblOldName", lblOldName}, {"stOldName", stOldName},
        {"lblNewName", lblNewName}, {"edtNewName", edtNewName}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    const QString name = folder_->GetDisplayName();
    stOldName->setFont(QApplication::font("QMenu"));
    stOldName->setText(name);
    // QLabel would otherwise guess the format and could render a name with angle brackets as rich
    // text.
    stOldName->setTextFormat(Qt::PlainText);
    edtNewName->setText(name);
    edtNewName->setMaxLength(255);
    edtNewName->setMinimumWidth(300);
    lblNewName->setBuddy(edtNewName);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* fields = new QGridLayout;
    fields->addWidget(lblOldName, 0, 0);
    fields->addWidget(stOldName, 0, 1);
    fields->addWidget(lblNewName, 1, 0);
    fields->addWidget(edtNewName, 1, 1);
    layout->addLayout(fields);
    layout->addSpacing(12);
    // btnOk and btnCancel get their values here, through reference parameters; nothing earlier in
    // the constructor may use them.
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));
    edtNewName->selectAll();
}

// Defined here, where TFolder is a complete type; the header only declares it.
TEditFolderForm::~TEditFolderForm() = default;

void TEditFolderForm::accept()
{
    // The name is set before it is checked, so after a refusal folder_ still holds the rejected
    // text. The dialog stays open and the next OK overwrites it.
    folder_->SetName(edtNewName->text().trimmed());
    QString error;
    const bool saved = TqrDataChecker::Run(
        [this] {
            folder_->Validate();
            folder_->Save();
        },
        this, true, error);
    if (saved)
        TDataEditorBaseForm::accept();
}

TDataCheckOptions TEditFolderForm::GetCheckOptions() const
{
    // The old name's label would match C_Name by its name too; only the map points at the edit.
    return dcoCtrlFieldMap;
}

void TEditFolderForm::FillCtrlFieldMap(TCtrlFieldMap& map) const
{
    map.AddItem(edtNewName, QStringLiteral("C_Name"));
}
