#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QBoxLayout;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

// The pieces the backup and restore dialogs share.
class TBackupDialogParts
{
public:
    // Gives each widget its object name, by which the language manager translates it.
    static void Name(std::initializer_list<std::pair<const char*, QWidget*>> widgets);
    // The dialog's column layout at a fixed width.
    static QBoxLayout* NewLayout(QDialog* dialog, int width);
    // The file edit with its browse button at its right.
    static QBoxLayout* NewFileRow(QLineEdit* edit, QPushButton* browse);
    // OK (default) and Cancel (Escape) at the right.
    static QBoxLayout* NewButtonRow(QPushButton* ok, QPushButton* cancel);
    // A file's modification time in the short date and time formats.
    static QString FileTimeText(const QString& fileName);
};
