#pragma once

#include <QObject>

// Keeps a letter typed with Alt out of the program's text boxes. Alt with a letter that is no mnemonic or
// shortcut reaches the focused control as a key press that carries the letter, and a line edit, a text edit
// or a spin box would type it: Alt+S in a hidden password added an "s" nobody saw. A letter typed with
// AltGr carries no Alt and still types, and so does Ctrl+Alt, with which some layouts type.
class TqrAltLetterFilter : public QObject
{
public:
    using QObject::QObject;

    // Installs a filter on the application once; the application owns it.
    static void Install();

    // Drops the key presses it keeps out; install it on the application.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
