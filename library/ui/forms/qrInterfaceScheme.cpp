/*
 * Maps an interface scheme number to its name and to the look of each control kit through one
 * table indexed by that number. An unknown number gets an empty name, but a complete look, taken
 * from the classic XP row. The navigation bar style is read from that same look, so the two can't
 * disagree.
 */
#include "forms/qrInterfaceScheme.h"

#include "forms/qrOfficeTheme.h"
#include "qrMultiLang.h"

#include <array>

namespace
{

using TNameGetter = QString (TqrRSStore::*)() const;

// The name is held as a pointer to a getter, not as text, so the table can be constexpr and the
// text is fetched from the store at each call.
struct TSchemeRow {
    TNameGetter Name;
    bool Vista;
    TToolbarColorVariant Toolbar;
    TGridOfficeVariant Grid;
    TAdvNavBarStyle NavBarStyle;
};

// A row's position is the stored scheme number, so reordering rows would change what saved
// settings mean. ClassicXPScheme and IsXPInterfaceScheme also rely on the XP rows being 0 to 3.
constexpr std::array<TSchemeRow, 8> SchemeRows {{
    {&TqrRSStore::GetInterfaceSchemeXPBlue, false, TToolbarColorVariant::Blue, TGridOfficeVariant::Blue,
        TAdvNavBarStyle::esOffice2003Blue},
    {&TqrRSStore::GetInterfaceSchemeXPMetallic, false, TToolbarColorVariant::Metallic,
        TGridOfficeVariant::Metallic, TAdvNavBarStyle::esOffice2003Silver},
    {&TqrRSStore::GetInterfaceSchemeXPGreen, false, TToolbarColorVariant::Olive, TGridOfficeVariant::Olive,
        TAdvNavBarStyle::esOffice2003Olive},
    {&TqrRSStore::GetInterfaceSchemeXPClassic, false, TToolbarColorVariant::None, TGridOfficeVariant::None,
        TAdvNavBarStyle::esOffice2003Classic},
    {&TqrRSStore::GetInterfaceSchemeVistaBlue, true, TToolbarColorVariant::Blue, TGridOfficeVariant::Blue,
        TAdvNavBarStyle::esOffice2007Luna},
    {&TqrRSStore::GetInterfaceSchemeVistaMetallic, true, TToolbarColorVariant::Metallic,
        TGridOfficeVariant::Metallic, TAdvNavBarStyle::esOffice2007Silver},
    {&TqrRSStore::GetInterfaceSchemeVistaGreen, true, TToolbarColorVariant::Olive, TGridOfficeVariant::Olive,
        TAdvNavBarStyle::esOffice2007Olive},
    {&TqrRSStore::GetInterfaceSchemeVistaClassic, true, TToolbarColorVariant::None, TGridOfficeVariant::None,
        TAdvNavBarStyle::esOffice2007Obsidian},
}};

constexpr int ClassicXPScheme = 3;

bool IsKnown(int scheme)
{
    return scheme >= 0 && scheme < int(SchemeRows.size());
}

} // namespace

QString GetInterfaceSchemeName(int scheme)
{
    return IsKnown(scheme) ? (TqrRSStore::GetInstance()->*SchemeRows[scheme].Name)() : QString();
}

bool IsXPInterfaceScheme(int scheme)
{
    return scheme < 4;
}

int GetDefaultInterfaceScheme()
{
    return GetDefaultOfficeColorScheme();
}

TInterfaceSchemeLook GetInterfaceSchemeLook(int scheme)
{
    // The check must come before the indexing: scheme 12 reads row 3, which gives "Office2003"
    // with the None variants.
    const TSchemeRow& row = SchemeRows[IsKnown(scheme) ? scheme : ClassicXPScheme];
    return {row.Vista ? QStringLiteral("Office2007") : QStringLiteral("Office2003"), row.Toolbar, row.Grid,
        row.NavBarStyle};
}

int InterfaceSchemeToNavBarStyle(int scheme)
{
    return static_cast<int>(GetInterfaceSchemeLook(scheme).NavBarStyle);
}

int GetOfficeColorSchemeOf(int scheme)
{
    return scheme > 7 ? ClassicXPScheme : scheme;
}
