#pragma once

#include <QString>
#include <QStringList>

class TMainForm;

// The command-line option that saves a picture of the main window and ends the program:
// "--screenshot FILE [--page NAME]", NAME being a panel of the navigation bar without its "pnl" prefix
// (Contact, Calendars, Password, ...), letter case ignored.
struct TScreenshotRequest {
    QString FileName;
    QString PageName;

    bool IsRequested() const { return !FileName.isEmpty(); }
    // Reads the option from the arguments after the program's path; nothing requested without it.
    static TScreenshotRequest Parse(const QStringList& arguments);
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
