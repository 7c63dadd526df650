#pragma once

#include "services/qrNewsManager.h"

// The program's answers to the news centre: idle when no modal window, common dialog or message box is
// open; the addresses of the language's local settings; the weekly update check of the settings.
class TKoNewsListener : public TqrNewsListener
{
public:
    bool IsIdle() const override;
    QString GetNewsInfoURL() const override;
    QString GetVersionInfoURL() const override;
    bool IsUpdateCheckDue() const override;
    void SetNextCheckDate(QDate date) override;
};
