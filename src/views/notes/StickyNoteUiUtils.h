#pragma once

#include <functional>

class QComboBox;
class QMenu;

// The sticky notes' transparency choices in menus and lists: ten steps of 0 to 90 percent, named by
// TStickyNoteUtils::GetTransparencyText. They sit apart from the record model, which links no widgets.
class TStickyNoteUiUtils
{
public:
    // Empties the submenu and adds the ten steps, each action carrying its percent as data and no
    // picture; a click on any of them calls onClick with that percent.
    static void FillTransparencyMenu(QMenu* submenu, const std::function<void(int percent)>& onClick);
    // Empties the list and adds the ten texts in lower case, each item carrying its percent as data;
    // raises no change signals.
    static void FillTransparencyList(QComboBox* items);
    // Whether the windowing system shows windows partly transparent; Wayland leaves a window's
    // opacity to the compositor.
    static bool WindowOpacitySupported();
};
