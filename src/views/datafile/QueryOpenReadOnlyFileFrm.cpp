/*
 * Lets the user choose between making a read-only file writable and working on a writable copy of
 * it. The constructor first probes whether the attribute can be cleared at all and presets the
 * choice from the result. The radio buttons switch the browse action on and off, and browsing only
 * fills in the copy's name. Nothing lasting happens to either file until OK, which clears the
 * attribute or makes the copy and then accepts. Execute reads the chosen name only after that.
 */
#include "datafile/QueryOpenReadOnlyFileFrm.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "datafile/KoDialogFactory.h"
#include "dialogs/qrInformationBox.h"
#include "forms/qrUIUtils.h"
#include "qrFileUtils.h"
#include "qrFormat.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// When the dialog is cancelled, fileName keeps the value it came with, so the caller must go by
// the result and not by a changed name.
bool TQueryOpenReadOnlyFileForm::Execute(QString& fileName, QWidget* owner)
{
    TQueryOpenReadOnlyFileForm form(TUIUtils::GetDialogOwner(owner, false), fileName);
    if (form.ShowModal() != QDialog::Accepted)
        return false;
    fileName = form.ChosenFileName();
    return true;
}

TQueryOpenReadOnlyFileForm::TQueryOpenReadOnlyFileForm(QWidget* owner, const QString& fileName)
    : TqrBaseForm(owner)
    , lblPrompt(new QLabel(this))
    , lblSelectTitle(new QLabel(QStringLiteral("Please select:"), this))
    , rbClearReadOnlyAttr(
          new QRadioButton(QStringLiteral("&Clear the read-only attribute of the file and reopen it"), this))
    , rbOpenCopiedFile(
          new QRadioButton(QStringLiteral("&Make a writable copy of the file and open that file"), this))
    , edtCopiedFile(new QLineEdit(this))
    , actBrowse(new QAction(QStringLiteral("&..."), this))
    , actOk(new QAction(QStringLiteral("OK"), this))
    , btnBrowse(new QPushButton(this))
    , btnOk(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , fileName_(fileName)
{
    setObjectName(QStringLiteral("QueryOpenReadOnlyFileForm"));
    setWindowTitle(QStringLiteral("Open Read Only File"));
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblSelectTitle->setObjectName(QStringLiteral("lblSelectTitle"));
    rbClearReadOnlyAttr->setObjectName(QStringLiteral("rbClearReadOnlyAttr"));
    rbOpenCopiedFile->setObjectName(QStringLiteral("rbOpenCopiedFile"));
    edtCopiedFile->setObjectName(QStringLiteral("edtCopiedFile"));
    actBrowse->setObjectName(QStringLiteral("actBrowse"));
    actOk->setObjectName(QStringLiteral("actOk"));
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    lblPrompt->setTextFormat(Qt::PlainText);
    lblPrompt->setWordWrap(true);
    lblPrompt->setText(Format(
        TKoRSStore::GetInstance()->GetOpenReadOnlyFilePromptFmt(), {QDir::toNativeSeparators(fileName)})
                           .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    edtCopiedFile->setReadOnly(true);
    edtCopiedFile->setMinimumWidth(320);
    // A push button shows the caption whole; a tool button would drop the dots of its action's text.
    btnBrowse->setText(actBrowse->text());
    // Twice the width of four dots leaves room around the caption in whatever font the button
    // uses.
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("....")) * 2);
    btnOk->setDefault(true);

    auto* choices = new QGridLayout;
    choices->addWidget(rbClearReadOnlyAttr, 0, 0, 1, 2);
    choices->addWidget(rbOpenCopiedFile, 1, 0, 1, 2);
    choices->addWidget(edtCopiedFile, 2, 0);
    choices->addWidget(btnBrowse, 2, 1);
    choices->setColumnMinimumWidth(0, 320);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(lblSelectTitle);
    layout->addLayout(choices);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(
        rbOpenCopiedFile, &QRadioButton::clicked, this, &TQueryOpenReadOnlyFileForm::OpenCopiedFileClicked);
    connect(rbClearReadOnlyAttr, &QRadioButton::clicked, this,
        &TQueryOpenReadOnlyFileForm::ClearReadOnlyAttrClicked);
    connect(actBrowse, &QAction::triggered, this, &TQueryOpenReadOnlyFileForm::Browse);
    connect(actOk, &QAction::triggered, this, &TQueryOpenReadOnlyFileForm::Ok);
    // The button only forwards to the action, and the action's enabled state and text flow back to
    // the button. Code that enables or disables browsing therefore has to act on actBrowse, not on
    // btnBrowse.
    connect(btnBrowse, &QPushButton::clicked, actBrowse, &QAction::trigger);
    connect(actBrowse, &QAction::enabledChanged, btnBrowse, &QPushButton::setEnabled);
    connect(actBrowse, &QAction::changed, this, [this] { btnBrowse->setText(actBrowse->text()); });
    connect(btnOk, &QPushButton::clicked, actOk, &QAction::trigger);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Setting a radio button from code does not emit clicked, so the two click handlers do not run
    // here and the browse action has to be set by hand. If the attribute can be cleared, that
    // choice is preset and browsing is off; if not, the copy is preset, browsing is on and the
    // first choice is disabled.
    const bool canClear = CanClearReadOnlyAttribute(fileName);
    rbClearReadOnlyAttr->setChecked(canClear);
    rbOpenCopiedFile->setChecked(!canClear);
    rbClearReadOnlyAttr->setEnabled(canClear);
    actBrowse->setEnabled(!canClear);
}

// Finds out by trying: it clears the attribute, reads it back and, if the file became writable,
// sets the attribute again. The file is thus left read-only while the user is still deciding, and
// cancelling the dialog changes nothing.
bool TQueryOpenReadOnlyFileForm::CanClearReadOnlyAttribute(const QString& fileName)
{
    TFileUtils::SetReadOnlyAttribute(fileName, false);
    const bool cleared = !TFileUtils::IsReadOnlyFile(fileName);
    if (cleared)
        TFileUtils::SetReadOnlyAttribute(fileName, true);
    return cleared;
}

QString TQueryOpenReadOnlyFileForm::ChosenFileName() const
{
    // Both radio buttons have the same parent and so exclude each other; testing one of them
    // settles the choice.
    return rbClearReadOnlyAttr->isChecked() ? fileName_ : edtCopiedFile->text();
}

void TQueryOpenReadOnlyFileForm::OpenCopiedFileClicked()
{
    // The action is enabled before it is triggered, as a disabled action can ignore the trigger.
    // The file dialog comes up by itself only while no name has been chosen; later clicks keep the
    // earlier name.
    actBrowse->setEnabled(true);
    if (edtCopiedFile->text().isEmpty())
        actBrowse->trigger();
}

void TQueryOpenReadOnlyFileForm::ClearReadOnlyAttrClicked()
{
    actBrowse->setEnabled(false);
}

void TQueryOpenReadOnlyFileForm::Browse()
{
    const QFileInfo file(fileName_);
    // The first proposal is a name built from the original's and placed in the original's folder.
    // Once a copy has been chosen, browsing starts from that name and its folder instead.
    const QString proposed = edtCopiedFile->text().isEmpty()
        ? file.dir().filePath(Format(TKoRSStore::GetInstance()->GetCopiedNameFmt(), {file.fileName()}))
        : edtCopiedFile->text();
    const TDialogFactory::TDialog dialog
        = TKoDialogFactory::CreateCopyFileDialog(this, QFileInfo(proposed).absolutePath());
    dialog->selectFile(proposed);
    // Cancelling the file dialog leaves the edit as it was, so an earlier choice survives.
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        edtCopiedFile->setText(dialog->selectedFiles().constFirst());
}

void TQueryOpenReadOnlyFileForm::Ok()
{
    if (rbClearReadOnlyAttr->isChecked()) {
        // The probe in the constructor put the attribute back, so it has to be cleared here for
        // good.
        TFileUtils::SetReadOnlyAttribute(fileName_, false);
        accept();
        return;
    }
    // Browse runs its dialog modally inside the trigger, so the edit already holds the answer when
    // it is read on the next line. If it is still empty, the user cancelled, and this form stays
    // open.
    if (edtCopiedFile->text().isEmpty())
        actBrowse->trigger();
    const QString copy = edtCopiedFile->text();
    if (copy.isEmpty())
        return;
    // A failed copy is reported and the form stays open with its choices, so the user can pick
    // another name or the other option.
    try {
        TFileUtils::CopyFile(fileName_, copy);
    } catch (const Exception& e) {
        TqrInformationBox::Show(
            Format(TKoRSStore::GetInstance()->GetCannotCopyFileFmt(), {fileName_, copy, e.Message()}));
        return;
    }
    // Reached only after a successful copy. The source is read-only and the copy may have taken
    // that over, so the attribute is cleared whether or not it is set.
    TFileUtils::SetReadOnlyAttribute(copy, false);
    accept();
}
