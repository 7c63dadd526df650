/*
 * Renames a category object that belongs to the caller's list, checking the new name against that
 * list before closing. The object is changed in place, so a snapshot taken at construction serves
 * to undo the edit. Both accept and reject end in done, which restores the snapshot for every
 * result other than Accepted.
 */
#include "categories/EditCategoryFrm.h"

#include "dialogs/qrDataChecker.h"
#include "forms/qrUIUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrDomainObjectList.h"
#include "records/Category.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool TEditCategoryForm::Execute(TCategory& category, TDomainObjectList& list, QWidget* owner)
{
    TEditCategoryForm form(TUIUtils::GetDialogOwner(owner, true), category, list);
    return form.ShowModal() == QDialog::Accepted;
}

TEditCategoryForm::TEditCategoryForm(QWidget* owner, TCategory& category, TDomainObjectList& list)
    : TDataEditorBaseForm(owner)
    , lblOldNameTitle(new QLabel(QStringLiteral("Old name:"), this))
    , lblOldName(new QLabel(category.GetName(), this))
    , lblNewName(new QLabel(QStringLiteral("New name:"), this))
    , edtNewName(new QLineEdit(category.GetName(), this))
    , category_(category)
    , list_(list)
    , snapshot_(category.CreateMemento())
{
    setObjectName(QStringLiteral("EditCategoryForm"));
    setWindowTitle(QStringLiteral("Edit Category"));
    const std::pair<const char*, QWidget*> names[] = {{"lblOldNameTitle", lblOldNameTitle},
        {"lblOldName", lblOldName}, {"lblNewName", lblNewName}, {"edtNewName", edtNewName}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    // Plain text keeps a name such as "<b>x</b>" from being shown as formatted text.
    lblOldName->setTextFormat(Qt::PlainText);
    lblNewName->setBuddy(edtNewName);
    edtNewName->setMinimumWidth(260);
    // The old name is preselected, so typing replaces it at once.
    edtNewName->selectAll();

    auto* fields = new QFormLayout;
    fields->addRow(lblOldNameTitle, lblOldName);
    fields->addRow(lblNewName, edtNewName);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addSpacing(12);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));
}

void TEditCategoryForm::accept()
{
    const QString newName = edtNewName->text().trimmed();
    // An unchanged name closes the dialog without validation or a change to the object. Blanks at
    // the ends are ignored: " Work " counts as the same name as "Work".
    if (newName == category_.GetName()) {
        TDataEditorBaseForm::accept();
        return;
    }
    const QString oldName = category_.GetName();
    // The name has to be set before the check, because Validate examines the category object and
    // not the text in the edit box.
    category_.SetName(newName);
    QString error;
    const bool valid = TqrDataChecker::Run(
        [this, &oldName] {
            try {
                list_.Validate(category_);
            } catch (...) {
                // The old name is back before the message shows.
                category_.SetName(oldName);
                // Rethrown so that the checker still learns of the failure; without this the
                // rejected name would pass as valid and the dialog would close.
                throw;
            }
        },
        this, true, error);
    if (valid)
        TDataEditorBaseForm::accept();
}

void TEditCategoryForm::done(int result)
{
    // Cancel, Escape and the window's close button all arrive here through reject, so one restore
    // covers them.
    if (result != QDialog::Accepted)
        snapshot_->Restore(category_);
    TDataEditorBaseForm::done(result);
}

void TEditCategoryForm::FillCtrlFieldMap(TCtrlFieldMap& map) const
{
    map.AddItem(edtNewName, QStringLiteral("C_Name"));
}
