/*
 * Builds the e-mail account editor: addresses and server logins on the general page, ports and
 * connection options on an advanced one. The controls shown here are tied to their C_ fields
 * through dsInfo, so loading and posting need no code of their own. The exception is the list of
 * authentication types, whose texts depend on the language: it is filled when the controls are
 * initialised and again when the language changes, without making an unchanged record look edited.
 */
#include "passwords/EmailAccountEditFrm.h"

#include "controls/qrDBControls.h"
#include "passwords/PasswordEditUtils.h"
#include "records/InfoObjectBase.h"
#include "secrets/EmailAccount.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

TEditEmailAccountForm::TEditEmailAccountForm(QWidget* owner)
    : TPasswordObjectEditForm(owner)
{
    setObjectName(QStringLiteral("EditEmailAccountForm"));
    setWindowTitle(QStringLiteral("Email Account"));
    resize(560, 640);
    // Both pages must be built before the calls below, which take edits that BuildGeneralPage
    // creates.
    BuildGeneralPage();
    BuildAdvancedPage();
    AddSecretEdit(edtIncomingPassword);
    AddSecretEdit(edtOutgoingPassword);
    // The kind tells the two buttons apart: the e-mail address is treated as a mail address, the
    // webmail URL as a web address.
    AddAddressButton(edtEmailAddress, TAddressKind::Mail);
    AddAddressButton(edtWebmailURL, TAddressKind::Web);
}

// Lays out the addresses first, then one group box per server. Each group has its own form layout,
// so labels line up within a group and not across the page.
void TEditEmailAccountForm::BuildGeneralPage()
{
    auto* account = new QFormLayout;
    GeneralLayout()->addLayout(account);
    edtEmailAddress
        = AddEdit(account, "edtEmailAddress", QStringLiteral("E-mail &address:"), "C_EmailAddress");
    edtWebmailURL = AddEdit(account, "edtWebmailURL", QStringLiteral("&Webmail URL:"), "C_WebmailURL");

    gbIncoming = new QGroupBox(QStringLiteral("Incoming Server"), tsGeneral);
    gbIncoming->setObjectName(QStringLiteral("gbIncoming"));
    auto* incoming = new QFormLayout(gbIncoming);
    edtIncomingHost
        = AddEdit(incoming, "edtIncomingHost", QStringLiteral("&Incoming host:"), "C_IncomingHost");
    edtIncomingUserName
        = AddEdit(incoming, "edtIncomingUserName", QStringLiteral("&User name:"), "C_IncomingUserName");
    edtIncomingPassword
        = AddEdit(incoming, "edtIncomingPassword", QStringLiteral("&Password:"), "C_IncomingPassword");
    cbHideIncomingPassword
        = AddHideBox(gbIncoming, "cbHideIncomingPassword", QStringLiteral("Hide password"), true);
    // The empty label puts the check box in the field column, right below the password it belongs
    // to.
    incoming->addRow(QString(), cbHideIncomingPassword);
    GeneralLayout()->addWidget(gbIncoming);

    gbOutgoing = new QGroupBox(QStringLiteral("Outgoing Server"), tsGeneral);
    gbOutgoing->setObjectName(QStringLiteral("gbOutgoing"));
    auto* outgoing = new QFormLayout(gbOutgoing);
    edtOutgoingHost
        = AddEdit(outgoing, "edtOutgoingHost", QStringLiteral("&Outgoing host:"), "C_OutgoingHost");
    // The box is bound while still empty; FillAuthenticationTypes adds its entries later, from
    // InitializeControls.
    cboOutgoingAuthenticationType = new TqrDBComboBox(gbOutgoing);
    cboOutgoingAuthenticationType->setObjectName(QStringLiteral("cboOutgoingAuthenticationType"));
    cboOutgoingAuthenticationType->Bind(dsInfo, QStringLiteral("C_OutgoingAuthenticationType"));
    auto* lblAuthentication = new QLabel(QStringLiteral("Aut&hentication type:"), gbOutgoing);
    lblAuthentication->setObjectName(QStringLiteral("lblOutgoingAuthenticationType"));
    // The combo box doesn't go through AddEdit, so its label is made by hand, and the buddy lets
    // Alt+H move the focus to the box.
    lblAuthentication->setBuddy(cboOutgoingAuthenticationType);
    outgoing->addRow(lblAuthentication, cboOutgoingAuthenticationType);
    chkOutgoingSameAsIncoming = NewCheckBox(gbOutgoing, "chkOutgoingSameAsIncoming",
        QStringLiteral("Use same settings as the Incoming Server"), "C_OutgoingSameAsIncoming");
    outgoing->addRow(chkOutgoingSameAsIncoming);
    // The shortcut letters move to r and d here because the incoming group already uses U and P on
    // the same page.
    edtOutgoingUserName
        = AddEdit(outgoing, "edtOutgoingUserName", QStringLiteral("Use&r name:"), "C_OutgoingUserName");
    edtOutgoingPassword
        = AddEdit(outgoing, "edtOutgoingPassword", QStringLiteral("Passwor&d:"), "C_OutgoingPassword");
    cbHideOutgoingPassword
        = AddHideBox(gbOutgoing, "cbHideOutgoingPassword", QStringLiteral("Hide password"), true);
    outgoing->addRow(QString(), cbHideOutgoingPassword);
    GeneralLayout()->addWidget(gbOutgoing);
}

void TEditEmailAccountForm::BuildAdvancedPage()
{
    tsAdvanced = new QWidget;
    tsAdvanced->setObjectName(QStringLiteral("tsAdvanced"));
    // insertTab takes over the parentless page. Index 1 places it straight after the first tab,
    // ahead of any others that pcMain already holds.
    pcMain->insertTab(1, tsAdvanced, QStringLiteral("Advanced"));
    auto* page = new QVBoxLayout(tsAdvanced);
    // Makes a titled group and appends it to the page, so the order of the calls is the order on
    // screen. The layout is left to the caller.
    const auto server = [this, page](const char* name, const QString& caption) {
        auto* group = new QGroupBox(caption, tsAdvanced);
        group->setObjectName(QLatin1String(name));
        page->addWidget(group);
        return group;
    };
    QGroupBox* incomingGroup = server("gbAdvancedIncoming", QStringLiteral("Incoming Server"));
    auto* incoming = new QFormLayout(incomingGroup);
    edtIncomingPort = AddEdit(incoming, "edtIncomingPort", QStringLiteral("&Port:"), "C_IncomingPort");
    chkIncomingUseSecurePasswordAuth = NewCheckBox(incomingGroup, "chkIncomingUseSecurePasswordAuth",
        QStringLiteral("&Log on using Secure Password Authentication (SPA)"),
        "C_IncomingUseSecurePasswordAuth");
    chkIncomingRequireSSL = NewCheckBox(incomingGroup, "chkIncomingRequireSSL",
        QStringLiteral("T&his server requires an encrypted connection (SSL)"), "C_IncomingRequireSSL");
    incoming->addRow(chkIncomingUseSecurePasswordAuth);
    incoming->addRow(chkIncomingRequireSSL);

    QGroupBox* outgoingGroup = server("gbAdvancedOutgoing", QStringLiteral("Outgoing Server"));
    auto* outgoing = new QFormLayout(outgoingGroup);
    // As on the general page, the outgoing captions use other letters than the incoming ones: P, L
    // and h above, o, u and i here.
    edtOutgoingPort = AddEdit(outgoing, "edtOutgoingPort", QStringLiteral("P&ort:"), "C_OutgoingPort");
    chkOutgoingUseSecurePasswordAuth = NewCheckBox(outgoingGroup, "chkOutgoingUseSecurePasswordAuth",
        QStringLiteral("Log on &using Secure Password Authentication (SPA)"),
        "C_OutgoingUseSecurePasswordAuth");
    chkOutgoingRequireSSL = NewCheckBox(outgoingGroup, "chkOutgoingRequireSSL",
        QStringLiteral("Th&is server requires an encrypted connection (SSL)"), "C_OutgoingRequireSSL");
    outgoing->addRow(chkOutgoingUseSecurePasswordAuth);
    outgoing->addRow(chkOutgoingRequireSSL);
    page->addStretch(1);
    // Both port edits are restricted to digits once they exist; the calls can't move above the
    // AddEdit lines that assign them.
    AcceptPortDigits(edtIncomingPort);
    AcceptPortDigits(edtOutgoingPort);
}

// Makes a check box bound to the field. It is only given a parent, not a place: the caller must
// add it to a layout. Name and field are read as Latin-1, while the caption may hold any text.
TqrDBCheckBox* TEditEmailAccountForm::NewCheckBox(
    QWidget* parent, const char* name, const QString& caption, const char* fieldName)
{
    auto* box = new TqrDBCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setText(caption);
    box->Bind(dsInfo, QLatin1String(fieldName));
    return box;
}

const TInfoClass& TEditEmailAccountForm::InfoClass() const
{
    return TEmailAccount::ClassType();
}

void TEditEmailAccountForm::InitializeControls()
{
    TPasswordObjectEditForm::InitializeControls();
    // Runs after the base class has initialised its own controls; until then the combo box has no
    // entries to choose from.
    FillAuthenticationTypes();
}

void TEditEmailAccountForm::LanguageChanged()
{
    TPasswordObjectEditForm::LanguageChanged();
    // The entries carry translated texts, so they are rebuilt in the new language while the choice
    // is kept.
    FillAuthenticationTypes();
}

// Refills the list while keeping both the chosen value and the record's modified state. Filling a
// bound combo box can change its current entry, which may reach the record as if the user had
// picked something. The modified flag is therefore noted before the fill and cleared afterwards,
// but only if it was clear before, so real unsaved edits still count.
void TEditEmailAccountForm::FillAuthenticationTypes()
{
    TInfoObject* record = Record();
    const bool wasModified = record != nullptr && record->GetModified();
    // The choice is remembered by its data and not by its text, which may differ after a change of
    // language.
    const QVariant chosen = cboOutgoingAuthenticationType->currentData();
    TPasswordEditUtils::FillOutgoingAuthenticationTypes(cboOutgoingAuthenticationType);
    {
        // Restoring the entry is no new choice, so its signals are held back. The block ends
        // before the modified flag is looked at. A value that the new list lacks gives index -1,
        // which selects nothing.
        const QSignalBlocker quiet(cboOutgoingAuthenticationType);
        cboOutgoingAuthenticationType->setCurrentIndex(cboOutgoingAuthenticationType->findData(chosen));
    }
    // With no record attached there is no flag to restore, and the list is simply filled.
    if (record != nullptr && !wasModified)
        record->SetModified(false);
}
