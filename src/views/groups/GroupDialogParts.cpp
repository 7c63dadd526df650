/*
 * Makes the widgets that the dialogs have in common and gives each the caller's widget as its
 * parent, which then owns it. The row from NewButtonRow has no parent yet, so the caller must add
 * it to a layout of its own. TCaptionOrderedItem takes effect when its list sorts.
 */
#include "groups/GroupDialogParts.h"

#include "Options.h"

#include <QCollator>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

QTreeWidget* TGroupDialogParts::NewFolderTree(QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("tvFolders"));
    tree->setColumnCount(1);
    tree->header()->hide();
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setFont(TOptions::GetInstance()->GetFolderFont().Font);
    return tree;
}

QBoxLayout* TGroupDialogParts::NewButtonRow(
    QDialog* dialog, QPushButton*& btnOk, QPushButton*& btnCancel, bool okIsDefault)
{
    btnOk = NewButton(dialog, "btnOK", QStringLiteral("OK"));
    btnCancel = NewButton(dialog, "btnCancel", QStringLiteral("Cancel"));
    btnOk->setDefault(okIsDefault);
    // accept is virtual, so OK runs the dialog's own override where it has one.
    QObject::connect(btnOk, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(btnCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnOk);
    row->addWidget(btnCancel);
    return row;
}

QPushButton* TGroupDialogParts::NewButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

TCaptionOrderedItem::TCaptionOrderedItem(const QString& text)
    : QListWidgetItem(text)
{
}

bool TCaptionOrderedItem::operator<(const QListWidgetItem& other) const
{
    // Puts "apple" before "Banana", where a comparison by character codes would put the capital B
    // first.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator.compare(text(), other.text()) < 0;
}
