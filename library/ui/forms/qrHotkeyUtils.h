#pragma once

#include <QString>

// Captions shown where no keyboard road leads to them (a list's pane, a search field's name).
class THotkeyUtils
{
public:
    // The caption without its hotkey markers: "&&" stays as one "&", any other "&" goes.
    static QString RemoveHotkeyMarkers(const QString& caption);
    // The text as a caption that shows it as it is: each "&" doubled, so that none marks a hotkey.
    static QString EscapeHotkeyMarkers(QString text);
};
