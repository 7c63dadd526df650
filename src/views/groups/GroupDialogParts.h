#pragma once

#include <QListWidgetItem>
#include <QString>

class QBoxLayout;
class QDialog;
class QPushButton;
class QTreeWidget;
class QWidget;

// What the group and category dialogs share.
class TGroupDialogParts
{
public:
    // A group tree as the dialogs show it: the folder font of the settings, one column without a
    // header, no editing in place.
    static QTreeWidget* NewFolderTree(QWidget* parent);
    // "OK" and "Cancel" at the right of a row, wired to accept and reject; "OK" is the default
    // button when okIsDefault.
    static QBoxLayout* NewButtonRow(
        QDialog* dialog, QPushButton*& btnOk, QPushButton*& btnCancel, bool okIsDefault);
    // Names the widget and gives it its English text, which the language files translate by name.
    static QPushButton* NewButton(QWidget* parent, const char* name, const QString& text);
};

// An item of the sorted category lists, ordered by its text in the locale's order, letter case ignored.
class TCaptionOrderedItem : public QListWidgetItem
{
public:
    explicit TCaptionOrderedItem(const QString& text);
    bool operator<(const QListWidgetItem& other) const override;
};
