#pragma once

#include <QString>

// Styles of the navigation bar, one per scheme family and colour.
enum class TAdvNavBarStyle : int {
    esOffice2003Blue,
    esOffice2003Silver,
    esOffice2003Olive,
    esOffice2003Classic,
    esOffice2007Luna,
    esOffice2007Silver,
    esOffice2007Olive,
    esOffice2007Obsidian,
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
// Schemes 0..3 are the XP schemes; every other value is not.
bool IsXPInterfaceScheme(int scheme);
// The scheme while the user has chosen none; writing it into the settings removes the stored key.
int GetDefaultInterfaceScheme();
TInterfaceSchemeLook GetInterfaceSchemeLook(int scheme);
// The colour scheme of the program's own controls: the interface scheme, any value above 7 taken as 3.
int GetOfficeColorSchemeOf(int scheme);
