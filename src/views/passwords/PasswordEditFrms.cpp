/*
 * Builds the editors of passwords, registration codes, FTP accounts and favorite URLs, and
 * registers them together with the e-mail editor. Each constructor puts a form layout on the
 * general page, binds one edit to each record field by its field name, then adds the hide box and
 * marks the password or code as secret. The helpers for this come from TPasswordObjectEditForm.
 * RegisterPasswordEditors has to run before an editor is looked up by record class.
 */
#include "passwords/PasswordEditFrms.h"

#include "controls/qrDBControls.h"
#include "passwords/EmailAccountEditFrm.h"
#include "secrets/EmailAccount.h"
#include "secrets/PasswordRecords.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace
{

// The layout is created without a parent; addLayout makes it a child of the general layout, which
// then owns it.
QFormLayout* NewSecretFieldForm(QVBoxLayout* general)
{
    auto* form = new QFormLayout;
    form->setObjectName(QStringLiteral("lytFields"));
    general->addLayout(form);
    return form;
}

// Stores a function, not a form: an editor is created each time the function is called. TEditor
// must derive from TEditInfoBaseForm and have a constructor taking the owner.
template <class TEditor> void RegisterSecretEditor(const TInfoClass& infoClass)
{
    TEditInfoBaseForm::RegisterEditFormClass(
        infoClass, [](QWidget* owner) -> TEditInfoBaseForm* { return new TEditor(owner); });
}

} // namespace

TEditPasswordForm::TEditPasswordForm(QWidget* owner)
    : TPasswordObjectEditForm(owner)
{
    setObjectName(QStringLiteral("EditPasswordForm"));
    setWindowTitle(QStringLiteral("Password"));
    QFormLayout* form = NewSecretFieldForm(GeneralLayout());
    edtTitle = AddEdit(form, "edtTitle", QStringLiteral("T&itle:"), "C_Title");
    edtLocation = AddEdit(form, "edtLocation", QStringLiteral("&Location:"), "C_Location");
    edtUserName = AddEdit(form, "edtUserName", QStringLiteral("&User name:"), "C_UserName");
    edtAccountID = AddEdit(form, "edtAccountID", QStringLiteral("&Account ID:"), "C_AccountID");
    edtPassword = AddEdit(form, "edtPassword", QStringLiteral("&Password:"), "C_Password");
    cbHidePassword = AddHideBox(tsGeneral, "cbHidePassword", QStringLiteral("&Hide password"), true);
    // The empty label puts the box in the field column, right below the password edit it belongs
    // to.
    form->addRow(QString(), cbHidePassword);
    AddSecretEdit(edtPassword);
    AddAddressButton(edtLocation, TAddressKind::Web);
}

const TInfoClass& TEditPasswordForm::InfoClass() const
{
    return TPassword::ClassType();
}

TEditSoftRegCodeForm::TEditSoftRegCodeForm(QWidget* owner)
    : TPasswordObjectEditForm(owner)
{
    setObjectName(QStringLiteral("EditSoftRegCodeForm"));
    setWindowTitle(QStringLiteral("Software Registration Code"));
    QFormLayout* form = NewSecretFieldForm(GeneralLayout());
    edtSoftwareName = AddEdit(form, "edtSoftwareName", QStringLiteral("Software n&ame:"), "C_SoftwareName");
    edtSoftwareURL = AddEdit(form, "edtSoftwareURL", QStringLiteral("Software UR&L:"), "C_SoftwareURL");
    edtRegUserName = AddEdit(form, "edtRegUserName", QStringLiteral("&User name:"), "C_RegUserName");
    edtSoftwareVersion
        = AddEdit(form, "edtSoftwareVersion", QStringLiteral("Vers&ion:"), "C_SoftwareVersion");
    edtRegCode = AddEdit(form, "edtRegCode", QStringLiteral("&Registration code:"), "C_RegCode");
    // Passes false where the other editors in these constructors pass true. The box gets no row in
    // the form, and being outside the layout it would lie over the page if it were not hidden.
    cbHideRegCode = AddHideBox(tsGeneral, "cbHideRegCode", QStringLiteral("Hide registration code"), false);
    cbHideRegCode->hide();
    AddSecretEdit(edtRegCode);
    AddAddressButton(edtSoftwareURL, TAddressKind::Web);
}

const TInfoClass& TEditSoftRegCodeForm::InfoClass() const
{
    return TSoftRegCode::ClassType();
}

TEditFTPAccountForm::TEditFTPAccountForm(QWidget* owner)
    : TPasswordObjectEditForm(owner)
{
    setObjectName(QStringLiteral("EditFTPAccountForm"));
    setWindowTitle(QStringLiteral("FTP Account"));
    QFormLayout* form = NewSecretFieldForm(GeneralLayout());
    edtName = AddEdit(form, "edtName", QStringLiteral("N&ame:"), "C_Name");
    edtHost = AddEdit(form, "edtHost", QStringLiteral("&Host:"), "C_Host");
    edtPort = AddEdit(form, "edtPort", QStringLiteral("&Port:"), "C_Port");
    edtUserName = AddEdit(form, "edtUserName", QStringLiteral("&User name:"), "C_UserName");
    // P already belongs to "Port" and H to "Host", so the password takes W and its hide box D,
    // unlike in the password editor.
    edtPassword = AddEdit(form, "edtPassword", QStringLiteral("Pass&word:"), "C_Password");
    cbHidePassword = AddHideBox(tsGeneral, "cbHidePassword", QStringLiteral("Hi&de password"), true);
    form->addRow(QString(), cbHidePassword);
    // The port has an ordinary text edit like its neighbours; this call is what sets it apart as a
    // field for port digits.
    AcceptPortDigits(edtPort);
    AddSecretEdit(edtPassword);
}

const TInfoClass& TEditFTPAccountForm::InfoClass() const
{
    return TFTPAccount::ClassType();
}

TEditFavoriteURLForm::TEditFavoriteURLForm(QWidget* owner)
    : TPasswordObjectEditForm(owner)
{
    setObjectName(QStringLiteral("EditFavoriteURLForm"));
    setWindowTitle(QStringLiteral("Favorite URL"));
    QFormLayout* form = NewSecretFieldForm(GeneralLayout());
    edtTitle = AddEdit(form, "edtTitle", QStringLiteral("T&itle:"), "C_Title");
    edtURL = AddEdit(form, "edtURL", QStringLiteral("&URL:"), "C_URL");
    // U is taken by "URL", so the user name moves to R.
    edtUserName = AddEdit(form, "edtUserName", QStringLiteral("Use&r name:"), "C_UserName");
    edtPassword = AddEdit(form, "edtPassword", QStringLiteral("&Password:"), "C_Password");
    cbHidePassword = AddHideBox(tsGeneral, "cbHidePassword", QStringLiteral("&Hide password"), true);
    form->addRow(QString(), cbHidePassword);
    AddSecretEdit(edtPassword);
    AddAddressButton(edtURL, TAddressKind::Web);
}

const TInfoClass& TEditFavoriteURLForm::InfoClass() const
{
    return TFavoriteURL::ClassType();
}

// Each record class must be the one its editor returns from InfoClass(), as the two are written
// down separately and the template does not compare them. A new record type with secrets needs a
// registration here as well as a table in TPasswordColumns::AllTypes.
void RegisterPasswordEditors()
{
    RegisterSecretEditor<TEditPasswordForm>(TPassword::ClassType());
    RegisterSecretEditor<TEditSoftRegCodeForm>(TSoftRegCode::ClassType());
    RegisterSecretEditor<TEditEmailAccountForm>(TEmailAccount::ClassType());
    RegisterSecretEditor<TEditFTPAccountForm>(TFTPAccount::ClassType());
    RegisterSecretEditor<TEditFavoriteURLForm>(TFavoriteURL::ClassType());
}
