/*
 * Builds ready-made pieces of a dialog: a button box wired to accept and reject it, number and
 * choice editors, and labelled form rows. The widgets made here get object names, the key under
 * which the form translator looks up their texts.
 */
#include "forms/qrFormParts.h"

#include "qrMultiLang.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

QDialogButtonBox* CreateOkCancelButtons(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->setObjectName(QStringLiteral("ButtonBox"));
    QPushButton* ok
        = buttons->addButton(TqrRSStore::GetInstance()->GetMsgDlgOK(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton* cancel
        = buttons->addButton(TqrRSStore::GetInstance()->GetMsgDlgCancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QSpinBox* CreateSpinEdit(QWidget* parent, const char* name, int min, int max, int value)
{
    auto* editor = new QSpinBox(parent);
    editor->setObjectName(QLatin1String(name));
    // The range goes first: a new spin box runs from 0 to 99, so a value of 500 set before it
    // would become 99.
    editor->setRange(min, max);
    editor->setValue(value);
    return editor;
}

QComboBox* CreateChoice(QWidget* parent, const char* name, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    return combo;
}

void AddLabelledRow(QFormLayout* layout, const char* labelName, const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, layout->parentWidget());
    label->setObjectName(QLatin1String(labelName));
    // addRow sets a buddy itself only when it makes the label from a string.
    label->setBuddy(field);
    layout->addRow(label, field);
}
