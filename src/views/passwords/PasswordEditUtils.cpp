/*
 * Switches a line edit between plain and masked echo and refills a combo box with authentication
 * kinds for the password editors.
 */
#include "passwords/PasswordEditUtils.h"

#include "secrets/EmailAccount.h"
#include "secrets/PasswordUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

void TPasswordEditUtils::SetPasswordEditMasked(QLineEdit* edit, bool masked)
{
    edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TPasswordEditUtils::FillOutgoingAuthenticationTypes(QComboBox* items)
{
    // clear() and the first addItem() both move the current index, which slots would take for a
    // choice.
    const QSignalBlocker quiet(items);
    items->clear();
    for (const auto kind : {TOutgoingAuthenticationType::None, TOutgoingAuthenticationType::Login})
        items->addItem(TPasswordUtils::GetOutgoingAuthenticationTypeName(kind), static_cast<int>(kind));
}
