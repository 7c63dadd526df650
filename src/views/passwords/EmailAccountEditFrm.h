#pragma once

#include "passwords/PasswordObjectEditFrm.h"

class QGroupBox;
class TqrDBCheckBox;
class TqrDBComboBox;

// The editor of e-mail accounts: address and web mail on "General" with the incoming and outgoing
// server, ports and security on "Advanced". Its two hide boxes are kept equal.
class TEditEmailAccountForm : public TPasswordObjectEditForm
{
    Q_OBJECT

public:
    explicit TEditEmailAccountForm(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
    void LanguageChanged() override;

    TqrDBEdit* edtEmailAddress;
    TqrDBEdit* edtWebmailURL;
    QGroupBox* gbIncoming;
    TqrDBEdit* edtIncomingHost;
    TqrDBEdit* edtIncomingUserName;
    TqrDBEdit* edtIncomingPassword;
    QCheckBox* cbHideIncomingPassword;
    QGroupBox* gbOutgoing;
    TqrDBEdit* edtOutgoingHost;
    TqrDBComboBox* cboOutgoingAuthenticationType;
    TqrDBCheckBox* chkOutgoingSameAsIncoming;
    TqrDBEdit* edtOutgoingUserName;
    TqrDBEdit* edtOutgoingPassword;
    QCheckBox* cbHideOutgoingPassword;
    QWidget* tsAdvanced;
    TqrDBEdit* edtIncomingPort;
    TqrDBCheckBox* chkIncomingUseSecurePasswordAuth;
    TqrDBCheckBox* chkIncomingRequireSSL;
    TqrDBEdit* edtOutgoingPort;
    TqrDBCheckBox* chkOutgoingUseSecurePasswordAuth;
    TqrDBCheckBox* chkOutgoingRequireSSL;

protected:
    void InitializeControls() override;
    QWidget* GetFirstControl() const override { return edtEmailAddress; }

private:
    void BuildGeneralPage();
    void BuildAdvancedPage();
    // The authentication kinds in the current language, the chosen one kept; a refill alone never
    // counts as a change of the record.
    void FillAuthenticationTypes();
    TqrDBCheckBox* NewCheckBox(
        QWidget* parent, const char* name, const QString& caption, const char* fieldName);
};
