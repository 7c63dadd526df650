#pragma once

#include <QColor>

#include <functional>

// The nine colours the program's own controls draw with under one colour scheme.
struct TqrOfficeSchemeColors {
    QColor CaptionGradientStart;
    QColor CaptionGradientStop;
    QColor CaptionFontColor;
    QColor SectionGradientStart;
    QColor SectionGradientStop;
    QColor FrameColor;
    QColor SplitterColor; // always the section gradient stop
    QColor SepLineShadowColor;
    QColor SepLineHighlightColor;
};

// The routine that answers the current colour scheme (0 to 7).
using TOfficeColorSchemeProvider = std::function<int()>;

// Installs the routine; an empty one removes it.
void SetOfficeColorSchemeProvider(TOfficeColorSchemeProvider provider);
// The provider's answer; without a provider, GetDefaultOfficeColorScheme.
int GetOfficeColorScheme();
// The scheme used while the user has chosen none. Linux desktops have no Luna visual styles, so this is
// always Vista Blue; light or dark desktops are followed by the palette the scheme builds instead.
int GetDefaultOfficeColorScheme();

// The colours of the current scheme, recomputed on every call so that a scheme change is seen at once.
// A current scheme outside 0..7 is an assertion failure.
class TqrOfficeColors
{
public:
    static QColor GetCaptionGradientStart();
    static QColor GetCaptionGradientStop();
    static QColor GetCaptionFontColor();
    static QColor GetSectionGradientStart();
    static QColor GetSectionGradientStop();
    static QColor GetFrameColor();
    static QColor GetSplitterColor();
    static QColor GetSepLineShadowColor();
    static QColor GetSepLineHighlightColor();
    static void GetSchemeColors(TqrOfficeSchemeColors& colors);
    // The colours of the given scheme (0..7, else an assertion failure). The classic schemes take their
    // separator lines from the application palette's shadow and light colours.
    static TqrOfficeSchemeColors SchemeColors(int scheme);
};
