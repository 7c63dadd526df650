#pragma once

class QComboBox;
class QLineEdit;

// What the password editors do to their widgets. The record model's TPasswordUtils keeps the texts
// and the parser; these sit apart because the model links no widgets.
class TPasswordEditUtils
{
public:
    // Masked: the edit echoes its text as password characters; otherwise it shows it plainly.
    static void SetPasswordEditMasked(QLineEdit* edit, bool masked);
    // Replaces the combo box's items by the outgoing authentication kinds 0 and 1 with their names in
    // the current language, each carrying its kind as data. Raises no change signals.
    static void FillOutgoingAuthenticationTypes(QComboBox* items);
};
