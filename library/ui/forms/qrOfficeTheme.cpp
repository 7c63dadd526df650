/*
 * Keeps the colours of the eight schemes in a table and serves them for the scheme that the
 * installed provider names. The single-colour getters and GetSchemeColors go through
 * CurrentColors, which asks the provider on each call, so a changed scheme shows at the next read
 * without any cache to reset. Some entries are marks instead of colours, resolved from the
 * application's palette at that same moment.
 */
#include "forms/qrOfficeTheme.h"

#include "Exception.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace
{

struct TRgb {
    int R, G, B;
};

// Shadow and highlight of the classic schemes come from the desktop's palette.
constexpr TRgb ButtonShadow {-1, 0, 0};
// A real colour has no negative component, so the first component alone tells the two marks apart,
// and the zeros are unused.
constexpr TRgb ButtonHighlight {-2, 0, 0};

struct TSchemeRow {
    TRgb CaptionStart, CaptionStop, CaptionFont, SectionStart, SectionStop, Frame, SepShadow, SepHighlight;
};

// The position is the scheme number. Rows 3 and 7 take their separator colours from the palette.
constexpr std::array<TSchemeRow, 8> SchemeRows {{
    {{89, 135, 214}, {3, 56, 147}, {255, 255, 255}, {196, 218, 250}, {160, 191, 245}, {0, 45, 150},
        {106, 140, 203}, {241, 249, 255}},
    {{165, 164, 189}, {117, 116, 149}, {255, 255, 255}, {243, 243, 247}, {216, 216, 230}, {124, 124, 148},
        {110, 109, 143}, {255, 255, 255}},
    {{175, 192, 130}, {99, 122, 68}, {255, 255, 255}, {242, 241, 228}, {218, 218, 170}, {96, 128, 88},
        {96, 128, 88}, {244, 247, 222}},
    {{128, 128, 128}, {128, 128, 128}, {255, 255, 255}, {246, 245, 244}, {214, 210, 202}, {128, 128, 128},
        ButtonShadow, ButtonHighlight},
    {{227, 239, 255}, {175, 210, 255}, {8, 55, 114}, {221, 236, 255}, {221, 236, 255}, {175, 210, 255},
        {197, 197, 197}, {255, 255, 255}},
    {{246, 247, 248}, {219, 224, 232}, {21, 66, 139}, {213, 219, 231}, {243, 245, 245}, {111, 112, 116},
        {110, 109, 143}, {255, 255, 255}},
    {{244, 247, 222}, {183, 198, 145}, {8, 55, 114}, {242, 241, 228}, {218, 218, 170}, {183, 198, 145},
        {96, 128, 88}, {244, 247, 222}},
    {{240, 241, 242}, {189, 194, 201}, {55, 60, 67}, {222, 225, 228}, {238, 239, 240}, {76, 83, 92},
        ButtonShadow, ButtonHighlight},
}};

constexpr int VistaBlueScheme = 4;

// A static inside a function is built on first use, so a call made during another unit's static
// initialisation finds it ready.
TOfficeColorSchemeProvider& Provider()
{
    static TOfficeColorSchemeProvider provider;
    return provider;
}

QColor ToColor(TRgb rgb)
{
    // The marks must be resolved before the last line, since QColor can't take a negative
    // component.
    if (rgb.R == ButtonShadow.R)
        return QGuiApplication::palette().color(QPalette::Dark);
    if (rgb.R == ButtonHighlight.R)
        return QGuiApplication::palette().color(QPalette::Light);
    return QColor(rgb.R, rgb.G, rgb.B);
}

TqrOfficeSchemeColors CurrentColors()
{
    return TqrOfficeColors::SchemeColors(GetOfficeColorScheme());
}

} // namespace

// An empty function removes the provider, and the default scheme applies again.
void SetOfficeColorSchemeProvider(TOfficeColorSchemeProvider provider)
{
    Provider() = std::move(provider);
}

int GetOfficeColorScheme()
{
    // The test is needed because calling an empty std::function throws.
    return Provider() ? Provider()() : GetDefaultOfficeColorScheme();
}

int GetDefaultOfficeColorScheme()
{
    return VistaBlueScheme;
}

TqrOfficeSchemeColors TqrOfficeColors::SchemeColors(int scheme)
{
    // The number is not clamped here, so a provider has to return 0 to 7.
    QR_ASSERT(scheme >= 0 && scheme < int(SchemeRows.size()));
    const TSchemeRow& row = SchemeRows[scheme];
    // The values are matched to fields by position. A row has eight colours and the result takes
    // nine, so SectionStop is used twice.
    return {ToColor(row.CaptionStart), ToColor(row.CaptionStop), ToColor(row.CaptionFont),
        ToColor(row.SectionStart), ToColor(row.SectionStop), ToColor(row.Frame), ToColor(row.SectionStop),
        ToColor(row.SepShadow), ToColor(row.SepHighlight)};
}

QColor TqrOfficeColors::GetCaptionGradientStart()
{
    return CurrentColors().CaptionGradientStart;
}

QColor TqrOfficeColors::GetCaptionGradientStop()
{
    return CurrentColors().CaptionGradientStop;
}

QColor TqrOfficeColors::GetCaptionFontColor()
{
    return CurrentColors().CaptionFontColor;
}

QColor TqrOfficeColors::GetSectionGradientStart()
{
    return CurrentColors().SectionGradientStart;
}

QColor TqrOfficeColors::GetSectionGradientStop()
{
    return CurrentColors().SectionGradientStop;
}

QColor TqrOfficeColors::GetFrameColor()
{
    return CurrentColors().FrameColor;
}

QColor TqrOfficeColors::GetSplitterColor()
{
    return CurrentColors().SplitterColor;
}

QColor TqrOfficeColors::GetSepLineShadowColor()
{
    return CurrentColors().SepLineShadowColor;
}

QColor TqrOfficeColors::GetSepLineHighlightColor()
{
    return CurrentColors().SepLineHighlightColor;
}

// Asks for the scheme once, so the colours all belong to one scheme; separate getters would each
// ask again and build the whole set for one colour.
void TqrOfficeColors::GetSchemeColors(TqrOfficeSchemeColors& colors)
{
    colors = CurrentColors();
}
