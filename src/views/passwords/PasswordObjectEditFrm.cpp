/*
 * Builds the three-page editor shared by the record types with secrets and gives subclasses the
 * helpers to fill it. Subclasses register their secret edits and hide boxes in two lists; toggling
 * one box brings the others in line, masks or shows the listed edits and, where the state is
 * stored, writes the setting. InitializeControls() applies the starting state, so edits and boxes
 * have to be registered before it runs. The list of secret edits also decides which clipboard
 * texts are handed to the clipboard guard.
 */
#include "passwords/PasswordObjectEditFrm.h"

#include "controls/qrDBControls.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "passwords/PasswordColumns.h"
#include "passwords/PasswordEditUtils.h"
#include "passwords/SecretClipboardGuard.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "qrShellUtils.h"
#include "richtext/qrDBRichViewEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

TPasswordObjectEditForm::TPasswordObjectEditForm(QWidget* owner)
    : TEditInfoBaseForm(owner)
    , pcMain(new QTabWidget(pnlClient))
    , tsGeneral(new QWidget)
    , tsAllFields(new QWidget)
    , tsComment(new QWidget)
    , edtComment1(new TqrDBRichViewEdit(tsGeneral))
    , edtComment2(new TqrDBRichViewEdit(tsComment))
    , generalLayout_(new QVBoxLayout)
{
    resize(540, 500);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    tsAllFields->setObjectName(QStringLiteral("tsAllFields"));
    tsComment->setObjectName(QStringLiteral("tsComment"));
    pcMain->addTab(tsGeneral, QStringLiteral("General"));
    pcMain->addTab(tsAllFields, QStringLiteral("All Fields"));
    pcMain->addTab(tsComment, QStringLiteral("Comment"));
    auto* clientLayout = new QVBoxLayout(pnlClient);
    clientLayout->setContentsMargins(4, 4, 4, 4);
    clientLayout->addWidget(pcMain);
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { CloseFindDialogs(); });

    edtComment1->setObjectName(QStringLiteral("edtComment1"));
    edtComment1->SetToolbarVisible(false);
    edtComment1->SetDataSource(dsInfo);
    edtComment1->SetDataField(QStringLiteral("C_Comment"));
    auto* lblComment1 = new QLabel(QStringLiteral("Co&mment:"), tsGeneral);
    lblComment1->setObjectName(QStringLiteral("lblComment1"));
    lblComment1->setBuddy(edtComment1);
    auto* generalPage = new QVBoxLayout(tsGeneral);
    generalPage->addLayout(generalLayout_);
    generalPage->addWidget(lblComment1);
    generalPage->addWidget(edtComment1, 1);
    // No linked-records strip: these records link no contacts, and their groups are chosen through
    // "Owning Groups...".

    edtComment2->setObjectName(QStringLiteral("edtComment2"));
    edtComment2->SetAdvancedEdit(true);
    edtComment2->SetDataSource(dsInfo);
    // The same field as edtComment1: the two pages edit one comment, here with advanced editing
    // turned on.
    edtComment2->SetDataField(QStringLiteral("C_Comment"));
    auto* commentPage = new QVBoxLayout(tsComment);
    commentPage->addWidget(edtComment2);

    // The signal does not say who copied what, so each change is compared with the secrets. With
    // the form as receiver, Qt drops the connection when the form is destroyed, although the
    // clipboard lives on.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
        &TPasswordObjectEditForm::ClipboardChanged);
}

TPasswordObjectEditForm::~TPasswordObjectEditForm() = default;

TqrDBEdit* TPasswordObjectEditForm::AddEdit(
    QFormLayout* form, const char* name, const QString& label, const char* fieldName)
{
    // Created without a parent: addRow() hands the label and the edit to the widget that the form
    // layout belongs to.
    auto* edit = new TqrDBEdit;
    edit->setObjectName(QLatin1String(name));
    edit->Bind(dsInfo, QLatin1String(fieldName));
    auto* caption = new QLabel(label);
    // "edtTitle" is captioned by "lblTitle".
    caption->setObjectName(QStringLiteral("lbl") + QLatin1String(name).mid(3));
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    return edit;
}

void TPasswordObjectEditForm::AcceptPortDigits(TqrDBEdit* edit)
{
    // Nine digits keep the number within a 32-bit int, as 999999999 is below 2147483647. The empty
    // text matches too, so the edit can be cleared.
    static const QRegularExpression digits(QStringLiteral("[0-9]{0,9}"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
}

void TPasswordObjectEditForm::AddSecretEdit(TqrDBEdit* edit)
{
    secretEdits_.append(edit);
}

QCheckBox* TPasswordObjectEditForm::AddHideBox(
    QWidget* parent, const char* name, const QString& caption, bool stored)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    hideBoxes_.append(box);
    // One flag serves the whole form, so the value given with the last box counts for all of them.
    hideStateStored_ = stored;
    connect(box, &QCheckBox::toggled, this, [this, box](bool hide) { HideBoxToggled(box, hide); });
    return box;
}

void TPasswordObjectEditForm::AddAddressButton(TqrDBEdit* edit, TAddressKind kind)
{
    const QIcon icon = style()->standardIcon(
        kind == TAddressKind::Mail ? QStyle::SP_CommandLink : QStyle::SP_ArrowForward);
    QAction* open = edit->addAction(icon, QLineEdit::TrailingPosition);
    // "edtTitle" would give its button the name "actOpenTitle"; the edit's name must be set before
    // this and start with a three-letter prefix.
    open->setObjectName(QStringLiteral("actOpen") + edit->objectName().mid(3));
    // The text is read when the button is pressed, so what the edit shows then is opened, saved or
    // not.
    connect(open, &QAction::triggered, this, [this, edit, kind] { OpenAddress(edit, kind); });
}

void TPasswordObjectEditForm::InitializeControls()
{
    TEditInfoBaseForm::InitializeControls();
    // Where the state is not stored, the setting is not even read and the form opens with its
    // secrets shown.
    const bool hide = hideStateStored_ && TPasswordColumns::HidePasswordInEdit();
    for (QCheckBox* box : std::as_const(hideBoxes_)) {
        // Otherwise HideBoxToggled() would run and write back the setting that was just read. That
        // is why the mask is applied by hand after the loop.
        const QSignalBlocker quiet(box);
        box->setChecked(hide);
    }
    ApplyMask(hide);
}

void TPasswordObjectEditForm::HideBoxToggled(QCheckBox* box, bool hide)
{
    for (QCheckBox* other : std::as_const(hideBoxes_)) {
        if (other != box) {
            // Unblocked, each box brought in line would run this method again and repeat the
            // masking and the write.
            const QSignalBlocker quiet(other);
            other->setChecked(hide);
        }
    }
    ApplyMask(hide);
    if (hideStateStored_)
        TPasswordColumns::SetHidePasswordInEdit(hide);
}

void TPasswordObjectEditForm::ApplyMask(bool hide)
{
    for (TqrDBEdit* edit : std::as_const(secretEdits_))
        TPasswordEditUtils::SetPasswordEditMasked(edit, hide);
}

void TPasswordObjectEditForm::OpenAddress(const TqrDBEdit* edit, TAddressKind kind)
{
    const QString address = edit->text().trimmed();
    if (address.isEmpty())
        return;
    // Only a refused link becomes a message here; an exception of another type passes to the
    // caller.
    try {
        if (kind == TAddressKind::Mail)
            TShellUtils::SendMailTo(address);
        else
            TShellUtils::ShellOpen(address);
    } catch (const ELinkRefused&) {
        TMsgBoxUtils::ShowWarning(Format(TqrRSStore::GetInstance()->GetLinkRefusedFmt(), {address}), this);
    }
}

void TPasswordObjectEditForm::ClipboardChanged() const
{
    // Gathered anew for each change, so a secret typed but not yet saved counts as well. The guard
    // compares whole texts and skips empty ones.
    QStringList secrets;
    for (const TqrDBEdit* edit : secretEdits_)
        secrets.append(edit->text());
    TSecretClipboardGuard::GetInstance().WatchIfSecret(secrets);
}
