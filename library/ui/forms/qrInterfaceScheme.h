#pragma once

#include <QString>

// Styles of the navigation bar, one per scheme family and colour. The values are the style numbers the
// navigation bar takes (TNavBar::SetStyle).
enum class TAdvNavBarStyle : int {
    esOffice2003Blue = 0,
    esOffice2003Silver = 1,
    esOffice2003Olive = 2,
    esOffice2003Classic = 3,
    esOffice2007Luna = 4,
    esOffice2007Obsidian = 5,
    esOffice2007Silver = 9,
    esOffice2007Olive = 10,
};

// Colour variants of the toolbar themes.
enum class TToolbarColorVariant : int { Blue = 0, Metallic = 1, Olive = 2, None = 3 };
// Office colours of the grids and editors.
enum class TGridOfficeVariant : int { None = 0, Blue = 1, Olive = 2, Metallic = 3 };

// How the kits look under an interface scheme (stored as 0..7 in [View] InterfaceScheme; any other value
// takes the look of the classic XP scheme).
struct TInterfaceSchemeLook {
    QString ToolbarTheme; // "Office2003" or "Office2007"
    TToolbarColorVariant ToolbarColorVariant;
    TGridOfficeVariant GridOfficeVariant;
    TAdvNavBarStyle NavBarStyle;
};

// The scheme's name in the loaded language; empty outside 0..7.
QString GetInterfaceSchemeName(int scheme);
// Schemes 0..3 are the XP schemes: true for every value below 4.
bool IsXPInterfaceScheme(int scheme);
// The scheme while the user has chosen none; writing it into the settings removes the stored key.
int GetDefaultInterfaceScheme();
TInterfaceSchemeLook GetInterfaceSchemeLook(int scheme);
// The navigation bar's style number of the scheme: 0..4 unchanged, 5 -> 9, 6 -> 10, 7 -> 5, any other -> 3
// (the scheme look's NavBarStyle as a number).
int InterfaceSchemeToNavBarStyle(int scheme);
// The colour scheme of the program's own controls: the interface scheme, any value above 7 taken as 3.
int GetOfficeColorSchemeOf(int scheme);
