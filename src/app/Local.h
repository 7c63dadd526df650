#pragma once

#include "qrIniFiles.h"
#include "qrMultiLang.h"

#include <QString>

#include <memory>
#include <mutex>

// The data of the current language that differ by country: defaults for contacts and the calendar,
// the product and company names to show, the web addresses, and where the language keeps its region
// data, holiday files, import rules and help. Read from "Local.ini" in the language data folder: the
// language folder plus the stored language choice ("English" when none), or the English folder when that
// folder does not exist. Missing files and keys give the defaults. Follows a language switch as an early
// listener, so the rest of the switch already sees the new language's data.
class TLocal final : public ILanguageChangeListener
{
public:
    static TLocal* GetInstance(bool createIfMissing = true);

    // Opens the current "Local.ini" and registers with the language manager.
    TLocal();
    // Unregisters when the language manager still exists.
    ~TLocal() override;
    TLocal(const TLocal&) = delete;
    TLocal& operator=(const TLocal&) = delete;

    // Full paths; folders end with "/". Worked out anew on every call.
    QString GetLanguageFolder() const;
    QString GetLocalIniFileName() const;
    QString GetRegionInfoFileName() const;
    QString GetHolidayFolder() const;
    QString GetDefaultImportRuleFolder() const;
    // The index page of the HTML help, "Help/MorvallinPIM.html" in the language data folder; for a
    // language other than the built-in English the English one when its own page does not exist.
    QString GetHelpFileName() const;
    // "HelpInfo.ini" in the folder of the help page.
    QString GetHelpInfoFileName() const;

    bool GetAllowUseAllCalendars() const;
    QString GetCompanyName() const;
    QString GetProductName() const;
    QString GetDefaultAbbrArithmetic() const;
    QString GetDefaultSurnameManager() const;
    QString GetDefaultSpareCalendar() const;
    QString GetDefaultCountry() const;
    int GetDefaultEnterContactNameKind() const;
    int GetDefaultEnterPartialNameOrder() const;
    int GetDefaultFullNameOrder() const;
    QString GetDefaultIM1Title() const;
    QString GetDefaultIM2Title() const;
    QString GetDefaultIM3Title() const;
    QString GetDefaultIM4Title() const;
    bool GetSupportsMiddleName() const;
    QString GetDefaultFileName() const;
    // An empty address switches the update check off.
    QString GetLatestVerInfoFileURL() const;
    QString GetCompanyWebsiteURL() const;
    QString GetProductWebsiteURL() const;
    QString GetSupportEmail() const;
    // The address of "Links.ini" when it gives one, else [URL] NewsInfoURL; empty switches news off.
    QString GetNewsInfoURL() const;

    // [General] AllowImportAllHolidays of "Holiday.ini" in the holiday folder; false without the file.
    bool GetAllowImportAllHolidays() const;
    // True when the user's language is Chinese or Japanese, whose contacts may have a PHS number.
    static bool GetDefaultSupportsPHS();

    // Reopens "Local.ini" when the language data folder changed.
    void LanguageChanged() override;

    // While held, "Local.ini" is read as it was when the hold began, also after a reopening
    // (TSettingsSnapshot).
    void SetReadsHeld(bool held);

private:
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    int ReadInteger(const QString& key, int defaultValue) const;
    bool ReadBool(const QString& key, bool defaultValue) const;

    // Replaced by a switch while the news worker thread may read an address.
    mutable std::mutex iniMutex_;
    std::unique_ptr<TIniFile> localIni_;
    bool readsHeld_ = false;
};
