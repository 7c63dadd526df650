/*
 * Lets the user choose password options and makes passwords from them in a modal window. The
 * controls hold the whole state: the constructor fills them from the caller's options, Options
 * reads them back, and Generate hands that reading to TqrPasswordGenerator and puts the result
 * into the read-only edit, the one place where the form keeps the password. Execute wraps this for
 * callers and copies the options back once the modal loop has ended. CopyPassword puts the text on
 * the clipboard and then tells the clipboard guard about it.
 */
#include "services/qrPasswordGeneratorFrm.h"

#include "forms/qrUIUtils.h"
#include "passwords/SecretClipboardGuard.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

bool TqrPasswordGeneratorForm::Execute(TPasswordGeneratorOptions& options, QWidget* owner, bool withOkCancel)
{
    TqrPasswordGeneratorForm form(options, TUIUtils::GetDialogOwner(owner, true), withOkCancel);
    // "Close" is wired to reject just as "Cancel" is, so a window opened without withOkCancel
    // gives false here when that button closes it.
    const bool ok = form.ShowModal() == QDialog::Accepted;
    // Read while the form and its controls still exist, and without looking at ok: a length
    // changed from 12 to 20 reaches the caller even after "Cancel".
    options = form.Options();
    return ok;
}

TqrPasswordGeneratorForm::TqrPasswordGeneratorForm(
    const TPasswordGeneratorOptions& options, QWidget* owner, bool withOkCancel)
    : TqrBaseForm(owner)
    , gbOptions(new QGroupBox(QStringLiteral("&Options"), this))
    , lblLength(new QLabel(QStringLiteral("Password &Length:"), gbOptions))
    , seLength(new QSpinBox(gbOptions))
    , cbUppercase(new QCheckBox(QStringLiteral("&A-Z"), gbOptions))
    , cbLowercase(new QCheckBox(QStringLiteral("a-&z"), gbOptions))
    , cbDigits(new QCheckBox(QStringLiteral("&0-9"), gbOptions))
    , lblMinDigits(new QLabel(QStringLiteral("Minimum number of &digits:"), gbOptions))
    , seMinDigits(new QSpinBox(gbOptions))
    , cbSpecial(new QCheckBox(QStringLiteral("&Special characters"), gbOptions))
    , cbExcludeSimilar(new QCheckBox(QStringLiteral("&Exclude similar characters"), gbOptions))
    , gbPassword(new QGroupBox(QStringLiteral("&Password"), this))
    , edtPassword(new QLineEdit(gbPassword))
    , btnRegenerate(new QPushButton(QStringLiteral("&Re-generate"), gbPassword))
    , btnCopy(new QPushButton(QStringLiteral("&Copy"), gbPassword))
    , btnOk(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , btnClose(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("qrPasswordGeneratorForm"));
    setWindowTitle(QStringLiteral("Password Generator"));
    const std::pair<const char*, QWidget*> names[] = {{"gbOptions", gbOptions}, {"lblLength", lblLength},
        {"seLength", seLength}, {"cbUppercase", cbUppercase}, {"cbLowercase", cbLowercase},
        {"cbDigits", cbDigits}, {"lblMinDigits", lblMinDigits}, {"seMinDigits", seMinDigits},
        {"cbSpecial", cbSpecial}, {"cbExcludeSimilar", cbExcludeSimilar}, {"gbPassword", gbPassword},
        {"edtPassword", edtPassword}, {"btnRegenerate", btnRegenerate}, {"btnCopy", btnCopy},
        {"btnOk", btnOk}, {"btnCancel", btnCancel}, {"btnClose", btnClose}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));

    // The spin boxes clamp what the options bring in: a stored length of 40 is shown as 32, and
    // Execute then hands 32 back to the caller. A minimum of 0 digits likewise becomes 1.
    seLength->setRange(4, 32);
    seMinDigits->setRange(1, 10);
    lblLength->setBuddy(seLength);
    lblMinDigits->setBuddy(seMinDigits);
    edtPassword->setReadOnly(true);
    edtPassword->setMinimumWidth(260);
    QFont mono = edtPassword->font();
    // The hint lets Qt pick another fixed-width font where no family called "monospace" exists.
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    edtPassword->setFont(mono);
    // A second way to copy, inside the edit itself; it ends in the same CopyPassword as the
    // button.
    QAction* copyButton = edtPassword->addAction(
        style()->standardIcon(QStyle::SP_FileDialogDetailedView), QLineEdit::TrailingPosition);
    copyButton->setObjectName(QStringLiteral("actCopyPassword"));

    auto* optionsLayout = new QGridLayout(gbOptions);
    optionsLayout->addWidget(lblLength, 0, 0);
    optionsLayout->addWidget(seLength, 0, 1);
    auto* classes = new QHBoxLayout;
    classes->addWidget(cbUppercase);
    classes->addWidget(cbLowercase);
    classes->addWidget(cbDigits);
    classes->addStretch();
    optionsLayout->addLayout(classes, 1, 0, 1, 2);
    optionsLayout->addWidget(lblMinDigits, 2, 0);
    optionsLayout->addWidget(seMinDigits, 2, 1);
    optionsLayout->addWidget(cbSpecial, 3, 0, 1, 2);
    optionsLayout->addWidget(cbExcludeSimilar, 4, 0, 1, 2);

    auto* passwordLayout = new QVBoxLayout(gbPassword);
    passwordLayout->addWidget(edtPassword);
    auto* passwordButtons = new QHBoxLayout;
    passwordButtons->addStretch();
    passwordButtons->addWidget(btnRegenerate);
    passwordButtons->addWidget(btnCopy);
    passwordLayout->addLayout(passwordButtons);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnClose);
    // Either the OK and Cancel pair or the single Close is visible. All three exist in both cases,
    // so Generate can enable or disable btnOk without asking which set is shown.
    btnOk->setVisible(withOkCancel);
    btnCancel->setVisible(withOkCancel);
    btnClose->setVisible(!withOkCancel);
    btnOk->setDefault(withOkCancel);

    auto* layout = new QVBoxLayout(this);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(gbOptions);
    layout->addWidget(gbPassword);
    layout->addLayout(buttons);

    connect(btnRegenerate, &QPushButton::clicked, this, &TqrPasswordGeneratorForm::Generate);
    connect(btnCopy, &QPushButton::clicked, this, &TqrPasswordGeneratorForm::CopyPassword);
    connect(copyButton, &QAction::triggered, this, &TqrPasswordGeneratorForm::CopyPassword);
    // The clicked signal comes from the user only, not from setChecked, which is why the
    // constructor has to call DigitsClicked itself after loading the options.
    connect(cbDigits, &QCheckBox::clicked, this, &TqrPasswordGeneratorForm::DigitsClicked);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // The controls must be filled before Generate runs below, because it takes its options from
    // them and not from the constructor's argument.
    seLength->setValue(options.Length);
    cbUppercase->setChecked(options.IncludeUppercase);
    cbLowercase->setChecked(options.IncludeLowercase);
    cbDigits->setChecked(options.IncludeDigit);
    seMinDigits->setValue(options.MinNumberOfDigits);
    cbSpecial->setChecked(options.IncludeSpecialCharacters);
    cbExcludeSimilar->setChecked(options.ExcludeSimilarCharacters);
    DigitsClicked();
    // A password is ready when the window appears. Later changes to the options leave it as it is
    // until "Re-generate" is clicked, since no option control is connected to Generate.
    Generate();
    btnCopy->setFocus();
}

TPasswordGeneratorOptions TqrPasswordGeneratorForm::Options() const
{
    TPasswordGeneratorOptions options;
    options.Length = seLength->value();
    options.IncludeUppercase = cbUppercase->isChecked();
    options.IncludeLowercase = cbLowercase->isChecked();
    options.IncludeDigit = cbDigits->isChecked();
    // Passed on even when digits are switched off: the disabled spin box keeps its value, so
    // unticking and ticking "0-9" again brings the same minimum back.
    options.MinNumberOfDigits = seMinDigits->value();
    options.IncludeSpecialCharacters = cbSpecial->isChecked();
    options.ExcludeSimilarCharacters = cbExcludeSimilar->isChecked();
    return options;
}

QString TqrPasswordGeneratorForm::Password() const
{
    return edtPassword->text();
}

void TqrPasswordGeneratorForm::Generate()
{
    edtPassword->setText(TqrPasswordGenerator::GeneratePassword(Options()));
    // An empty result from the generator blocks OK, so the dialog cannot be accepted by that
    // button without a password; the next successful Generate enables it again.
    btnOk->setEnabled(!edtPassword->text().isEmpty());
}

void TqrPasswordGeneratorForm::CopyPassword()
{
    const QString password = edtPassword->text();
    // With no password the clipboard keeps what it had, and the guard is not started.
    if (password.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(password);
    // The guard gets the very string just put on the clipboard. Without this call nothing in the
    // form would take the password off the clipboard again.
    TSecretClipboardGuard::GetInstance().WatchIfSecret({password});
}

// Keeps the minimum and its label usable only while digits are included. It runs once from the
// constructor and then on each click of the check box.
void TqrPasswordGeneratorForm::DigitsClicked()
{
    lblMinDigits->setEnabled(cbDigits->isChecked());
    seMinDigits->setEnabled(cbDigits->isChecked());
}
