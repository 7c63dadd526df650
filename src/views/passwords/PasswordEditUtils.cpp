#include "passwords/PasswordEditUtils.h"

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
    const QSignalBlocker quiet(items);
    items->clear();
    for (int kind = 0; kind <= 1; ++kind)
        items->addItem(TPasswordUtils::GetOutgoingAuthenticationTypeName(kind), kind);
}
