/*
 * Arranges widgets the calling dialog has already created into one column: prompt, title and edit
 * rows, tip, then the buttons. A null prompt or tip is left out. OK and Cancel run the form's
 * accept and reject, which are virtual, so a form that overrides accept can check the password
 * there and stay open by not calling the base.
 */
#include "datafile/PasswordFormLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void TPasswordFormLayout::Arrange(QDialog* form, QLabel* prompt,
    std::initializer_list<std::pair<QLabel*, QLineEdit*>> rows, QLabel* tip, QPushButton* ok,
    QPushButton* cancel)
{
    auto* layout = new QVBoxLayout(form);
    if (prompt) {
        prompt->setObjectName(QStringLiteral("lblPrompt"));
        prompt->setWordWrap(true);
        layout->addWidget(prompt);
    }
    auto* fields = new QFormLayout;
    for (const auto& [title, edit] : rows) {
        title->setBuddy(edit);
        edit->setEchoMode(QLineEdit::Password);
        edit->setMinimumWidth(220);
        fields->addRow(title, edit);
    }
    layout->addLayout(fields);
    if (tip) {
        tip->setWordWrap(true);
        layout->addWidget(tip);
    }
    auto* buttons = new QDialogButtonBox(form);
    ok->setObjectName(QStringLiteral("btnOk"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, form, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, form, &QDialog::reject);
    layout->addWidget(buttons);
    // The window follows the layout's size hint, so it grows with a longer wrapped prompt but
    // cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
