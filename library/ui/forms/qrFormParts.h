#pragma once

#include <QStringList>

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QSpinBox;
class QWidget;

// Parts the program's small dialogs are built from; each gets the object name the language files
// translate it by.

// The "OK" (default, named btnOK) and "Cancel" (btnCancel) buttons of a dialog, captioned from the message
// table, accepting and rejecting it.
QDialogButtonBox* CreateOkCancelButtons(QDialog* dialog);
// A spin editor of whole numbers from min to max, starting at value.
QSpinBox* CreateSpinEdit(QWidget* parent, const char* name, int min, int max, int value);
// A drop-down list of the items, the first chosen.
QComboBox* CreateChoice(QWidget* parent, const char* name, const QStringList& items);
// A row of a form layout: a label named labelName with the caption, its buddy the field.
void AddLabelledRow(QFormLayout* layout, const char* labelName, const QString& caption, QWidget* field);
