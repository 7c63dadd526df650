/*
 * Finds the data folder of the current language and reads the defaults that depend on it. The path
 * methods start from GetLanguageFolder and work out the language choice anew, while the values
 * come from one Local.ini object that stays open between calls. LanguageChanged swaps that object
 * under the mutex the three private readers take, so values follow a switch only once it has run.
 */
#include "Local.h"

#include "Affiliate.h"
#include "qrLanguageIDs.h"
#include "qrSingleton.h"

#include <QFileInfo>

namespace
{

const QString kGeneral = QStringLiteral("General");
const QString kURL = QStringLiteral("URL");
const QString kEnglishFolderName = QStringLiteral("English");
// The help's index page inside a language folder; named after the product, not the program file, so a
// renamed or wrapped program still finds it.
const QString kHelpIndexPage = QStringLiteral("Help/MorvallinPIM.html");

// The project's own addresses; the update check stays off until the project publishes version information.
const QString kDefaultCompanyWebsiteURL = QStringLiteral("https://morvallinpim.example.org/");
const QString kDefaultProductWebsiteURL = QStringLiteral("https://morvallinpim.example.org/");
const QString kDefaultSupportEmail = QStringLiteral("support@morvallinpim.example.org");

// Primary language numbers as Windows defines them, without the region part: the Japanese language
// ID 0x0411 has the primary number 0x11, which is 17.
constexpr int kChinese = 4;
constexpr int kJapanese = 17;

TqrSingleton<TLocal> instance;

} // namespace

TLocal* TLocal::GetInstance(bool createIfMissing)
{
    return instance.Get(createIfMissing);
}

// The file name comes from the language manager alone, so it can be worked out before any member
// exists. Registering comes last, so that LanguageChanged finds localIni_ already set.
TLocal::TLocal()
    : localIni_(std::make_unique<TIniFile>(GetLocalIniFileName()))
{
    TqrMultiLang::GetInstance()->AddEarlyLanguageChangeListener(this);
}

TLocal::~TLocal()
{
    // Passing false keeps the destructor from creating a language manager only to unregister from
    // it.
    if (TqrMultiLang* lang = TqrMultiLang::GetInstance(false))
        lang->RemoveEarlyLanguageChangeListener(this);
}

QString TLocal::GetLanguageFolder() const
{
    const QString languageFolder = TqrMultiLang::GetInstance()->GetLanguageFolder();
    QString language = TqrMultiLang::GetInstance()->ReadLanguageChoice();
    if (language.isEmpty())
        language = kEnglishFolderName;
    // The choice is appended directly, so the manager's folder must end with "/". A choice of
    // "German" gives the subfolder "German/" if it is a directory and "English/" otherwise; the
    // English folder itself is not checked.
    const QString folder = languageFolder + language + u'/';
    return QFileInfo(folder).isDir() ? folder : languageFolder + kEnglishFolderName + u'/';
}

QString TLocal::GetLocalIniFileName() const
{
    return GetLanguageFolder() + QStringLiteral("Local.ini");
}

QString TLocal::GetRegionInfoFileName() const
{
    return GetLanguageFolder() + QStringLiteral("RegionInfo.ini");
}

QString TLocal::GetHolidayFolder() const
{
    return GetLanguageFolder() + QStringLiteral("Holiday/");
}

QString TLocal::GetDefaultImportRuleFolder() const
{
    return GetLanguageFolder() + QStringLiteral("DefaultImportRule/");
}

QString TLocal::GetHelpFileName() const
{
    const QString page = GetLanguageFolder() + kHelpIndexPage;
    // The built-in language has no other page to fall back on, so its path is returned even when
    // the file does not exist.
    if (TqrMultiLang::GetInstance()->IsBuiltInLanguage() || QFileInfo::exists(page))
        return page;
    return TqrMultiLang::GetInstance()->GetLanguageFolder() + kEnglishFolderName + u'/' + kHelpIndexPage;
}

QString TLocal::GetHelpInfoFileName() const
{
    // Follows the page actually chosen: when the help falls back to English, the English
    // "Help/HelpInfo.ini" is named too.
    return QFileInfo(GetHelpFileName()).path() + QStringLiteral("/HelpInfo.ini");
}

QString TLocal::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    // Keeps LanguageChanged from destroying the file object during the read. The mutex is not
    // recursive, so code that already holds it must not call these readers.
    std::lock_guard lock(iniMutex_);
    return localIni_->ReadString(section, key, defaultValue);
}

int TLocal::ReadInteger(const QString& key, int defaultValue) const
{
    std::lock_guard lock(iniMutex_);
    return localIni_->ReadInteger(kGeneral, key, defaultValue);
}

bool TLocal::ReadBool(const QString& key, bool defaultValue) const
{
    std::lock_guard lock(iniMutex_);
    return localIni_->ReadBool(kGeneral, key, defaultValue);
}

bool TLocal::GetAllowUseAllCalendars() const
{
    return ReadBool(QStringLiteral("AllowUseAllCalendars"), false);
}

QString TLocal::GetCompanyName() const
{
    return ReadString(kGeneral, QStringLiteral("CompanyName"), {});
}

QString TLocal::GetProductName() const
{
    return ReadString(kGeneral, QStringLiteral("ProductName"), {});
}

QString TLocal::GetDefaultAbbrArithmetic() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultAbbrArithmetic"), {});
}

QString TLocal::GetDefaultSurnameManager() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultSurnameManager"), {});
}

QString TLocal::GetDefaultSpareCalendar() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultSpareCalendar"), {});
}

QString TLocal::GetDefaultCountry() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultCountry"), {});
}

int TLocal::GetDefaultEnterContactNameKind() const
{
    return ReadInteger(QStringLiteral("DefaultEnterContactNameKind"), 0);
}

int TLocal::GetDefaultEnterPartialNameOrder() const
{
    return ReadInteger(QStringLiteral("DefaultEnterPartialNameOrder"), 0);
}

int TLocal::GetDefaultFullNameOrder() const
{
    return ReadInteger(QStringLiteral("DefaultFullNameOrder"), 1);
}

QString TLocal::GetDefaultIM1Title() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultIM1Title"), QStringLiteral("ICQ"));
}

QString TLocal::GetDefaultIM2Title() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultIM2Title"), QStringLiteral("AOL Messenger"));
}

QString TLocal::GetDefaultIM3Title() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultIM3Title"), QStringLiteral("MSN Messenger"));
}

QString TLocal::GetDefaultIM4Title() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultIM4Title"), QStringLiteral("Custom Messenger"));
}

bool TLocal::GetSupportsMiddleName() const
{
    return ReadBool(QStringLiteral("SupportsMiddleName"), true);
}

QString TLocal::GetDefaultFileName() const
{
    return ReadString(kGeneral, QStringLiteral("DefaultFileName"), QStringLiteral("My Information"));
}

QString TLocal::GetLatestVerInfoFileURL() const
{
    return ReadString(kURL, QStringLiteral("LatestVerInfoFileURL"), {});
}

QString TLocal::GetCompanyWebsiteURL() const
{
    return ReadString(kURL, QStringLiteral("CompanyWebsiteURL"), kDefaultCompanyWebsiteURL);
}

QString TLocal::GetProductWebsiteURL() const
{
    return ReadString(kURL, QStringLiteral("ProductWebsiteURL"), kDefaultProductWebsiteURL);
}

QString TLocal::GetSupportEmail() const
{
    return ReadString(kURL, QStringLiteral("SupportEmail"), kDefaultSupportEmail);
}

QString TLocal::GetNewsInfoURL() const
{
    const QString affiliateURL = TAffiliate::GetNewsInfoURL();
    return affiliateURL.isEmpty() ? ReadString(kURL, QStringLiteral("NewsInfoURL"), {}) : affiliateURL;
}

bool TLocal::GetAllowImportAllHolidays() const
{
    // This file object lives for one call, so it needs no lock, and the hold set by SetReadsHeld
    // does not reach it.
    return TIniFile(GetHolidayFolder() + QStringLiteral("Holiday.ini"))
        .ReadBool(kGeneral, QStringLiteral("AllowImportAllHolidays"), false);
}

bool TLocal::GetDefaultSupportsPHS()
{
    const int primary = TqrLanguageIDs::PrimaryLangID(TqrLanguageIDs::GetUserDefaultLangID());
    return primary == kChinese || primary == kJapanese;
}

void TLocal::LanguageChanged()
{
    // Worked out before locking, so readers on other threads do not wait for the folder check.
    const QString fileName = GetLocalIniFileName();
    std::lock_guard lock(iniMutex_);
    // Two languages without a folder of their own both lead to the English file, which then stays
    // open as it is.
    if (localIni_->FileName().compare(fileName, Qt::CaseInsensitive) == 0)
        return;
    localIni_ = std::make_unique<TIniFile>(fileName);
    // A new file object knows nothing of the hold, so it is passed on before the lock is released
    // and a reader can get in.
    localIni_->SetContentHeld(readsHeld_);
}

void TLocal::SetReadsHeld(bool held)
{
    std::lock_guard lock(iniMutex_);
    // Remembered for LanguageChanged, which must put the same state on a file it opens later.
    readsHeld_ = held;
    localIni_->SetContentHeld(held);
}
