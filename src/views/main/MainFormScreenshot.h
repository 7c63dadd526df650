#pragma once

#include <QString>

class TMainForm;

// What the command line's "--screenshot FILE [--page NAME]" asks: a picture of the main window, NAME being a
// panel of the navigation bar without its "pnl" prefix (Contact, Calendars, Password, ...), letter case
// ignored.
struct TScreenshotRequest {
    QString FileName;
    QString PageName;

    bool IsRequested() const { return !FileName.isEmpty(); }
};

class TMainFormScreenshot
{
public:
    // The fixed size of the picture.
    static constexpr int Width = 1000;
    static constexpr int Height = 680;

    // Brings the shown window to the fixed size, shows the named page (false when no panel has that name
    // or it cannot be shown) and saves the window as PNG (false when it cannot be written).
    static bool Take(TMainForm& mainForm, const TScreenshotRequest& request);
};
