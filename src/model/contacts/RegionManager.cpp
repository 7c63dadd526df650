/*
 * Answers questions about countries, states, cities and zip codes from an ini file. The
 * constructor reads the country list with each country's code and language identifier; the states
 * and cities of a country are parsed on the first query that needs them. TRegionManager owns both
 * the ini file and the countries, which keep a reference to that file for their late reading. A
 * query finds the country through a hash and then searches states and cities in file order.
 */
#include "contacts/RegionManager.h"

#include "Exception.h"
#include "Local.h"
#include "Options.h"
#include "qrIniFiles.h"
#include "qrLanguageIDs.h"
#include "qrUtils.h"

#include <QFileInfo>

namespace
{

const QString kItems = QStringLiteral("Items");
const QString kCountries = QStringLiteral("Country/Region");
const QString kCode = QStringLiteral("Country/Region Code");
const QString kLangID = QStringLiteral("LangID");

// A missing key reads as the empty default and gives no items, without passing through the split.
QStringList ReadItems(const TCustomIniFile& ini, const QString& section)
{
    const QString items = ini.ReadString(section, kItems, {});
    return items.isEmpty() ? QStringList() : TStrUtils::Split(items, QStringLiteral(","));
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// The reads use FName because the parameter has already been moved from. This relies on FName
// being declared before FCode and FLangID.
TCountryInfo::TCountryInfo(const TCustomIniFile& ini, QString name)
    : FIni(ini)
    , FName(std::move(name))
    , FCode(ini.ReadString(FName, kCode, {}))
    , FLangID(ini.ReadInteger(FName, kLangID, 0))
{
}

void TCountryInfo::ReadStates()
{
    if (FStatesRead)
        return;
    // Set before reading, so a country without any states is not read again on each query.
    FStatesRead = true;
    for (const QString& stateName : ReadItems(FIni, FName)) {
        TState state {stateName, {}};
        // The state's own section, found by the state name alone, lists name, zip code and extra
        // value in turn. Seven entries give two cities, at 0 and 3, and the seventh is dropped.
        const QStringList parts = ReadItems(FIni, stateName);
        // Cities come as triples; a trailing incomplete one is ignored.
        for (qsizetype i = 0; i + 2 < parts.size(); i += 3)
            state.Cities.push_back({parts[i], {parts[i + 1], parts[i + 2]}});
        FStates.push_back(std::move(state));
    }
}

// The pointer leads into FStates, which no longer changes once ReadStates has run, so it holds as
// long as the country does.
TCountryInfo::TState* TCountryInfo::FindState(const QString& name)
{
    ReadStates();
    for (TState& state : FStates)
        if (SameName(state.Name, name))
            return &state;
    return nullptr;
}

QStringList TCountryInfo::GetStateNames()
{
    ReadStates();
    QStringList names;
    for (const TState& state : FStates)
        names.append(state.Name);
    return names;
}

QStringList TCountryInfo::GetCityNames(const QString& state)
{
    QStringList names;
    if (const TState* found = FindState(state))
        for (const TCity& city : found->Cities)
            names.append(city.Name);
    return names;
}

const TCityInfo* TCountryInfo::FindCity(const QString& state, const QString& city)
{
    if (const TState* found = FindState(state))
        for (const TCity& entry : found->Cities)
            if (SameName(entry.Name, city))
                return &entry.Info;
    return nullptr;
}

TRegionManager::TRegionManager(const QString& regionFileName)
{
    // Leaves FIni null and the country list empty. The queries reach the ini file only through a
    // country, so they simply find nothing.
    if (!QFileInfo(regionFileName).isFile())
        return;
    FIni = std::make_unique<TMemIniFile>(regionFileName);
    for (const QString& name : ReadItems(*FIni, kCountries)) {
        // Each country is allocated separately, so the pointers in FByName stay valid when the
        // vector grows.
        FCountries.push_back(std::make_unique<TCountryInfo>(*FIni, name));
        const QString key = name.toLower();
        // A repeated name stays in the lists, but a lookup by name reaches only its first country.
        if (!FByName.contains(key))
            FByName.insert(key, FCountries.back().get());
    }
}

// Defined here because destroying FIni needs the complete type of TCustomIniFile, which the header
// only declares.
TRegionManager::~TRegionManager() = default;

QStringList TRegionManager::GetCountryNames() const
{
    QStringList names;
    for (const auto& country : FCountries)
        names.append(country->Name());
    return names;
}

QStringList TRegionManager::GetStateNames(const QString& country)
{
    TCountryInfo* found = FindCountry(country);
    return found ? found->GetStateNames() : QStringList();
}

QStringList TRegionManager::GetCityNames(const QString& country, const QString& state)
{
    TCountryInfo* found = FindCountry(country);
    return found ? found->GetCityNames(state) : QStringList();
}

QString TRegionManager::GetZipCode(const QString& country, const QString& state, const QString& city)
{
    TCountryInfo* found = FindCountry(country);
    const TCityInfo* info = found ? found->FindCity(state, city) : nullptr;
    return info ? info->ZipCode : QString();
}

QString TRegionManager::GetCountryNameByLangID(int langID) const
{
    // A country without a LangID key carries 0, so asking for 0 finds the first such country.
    for (const auto& country : FCountries)
        if (country->LangID() == langID)
            return country->Name();
    return {};
}

QString TRegionManager::GetUserCountryName() const
{
    return GetCountryNameByLangID(TqrLanguageIDs::GetUserDefaultLangID());
}

// Without a chosen country, each call opens and reads the region file through a temporary manager.
// The name is returned by value and so outlives it.
QString TRegionManager::GetDefaultCountry()
{
    const QString chosen = TOptions::GetInstance()->GetDefaultCountry();
    return chosen.isEmpty()
        ? TRegionManager(TLocal::GetInstance()->GetRegionInfoFileName()).GetUserCountryName()
        : chosen;
}

TCountryInfo* TRegionManager::FindCountry(const QString& name)
{
    // Lower-cased like the keys in the constructor; an unknown name gives the hash's default
    // value, a null pointer.
    return FByName.value(name.toLower());
}

TCountryInfo* TRegionManager::GetCountry(int index)
{
    QR_ASSERT(index >= 0 && index < CountryCount());
    return FCountries[size_t(index)].get();
}
