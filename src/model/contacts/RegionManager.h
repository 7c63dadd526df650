#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TCustomIniFile;

struct TCityInfo {
    QString ZipCode;
    QString Extra; // the third value of a city entry, kept but not used
};

// A country of the region file; its states and cities are read when first asked for.
class TCountryInfo
{
public:
    TCountryInfo(const TCustomIniFile& ini, QString name);

    const QString& Name() const { return FName; }
    const QString& Code() const { return FCode; }
    int LangID() const { return FLangID; }

    QStringList GetStateNames();
    QStringList GetCityNames(const QString& state);
    // Nothing when the state or the city is not in the file.
    const TCityInfo* FindCity(const QString& state, const QString& city);

private:
    struct TCity {
        QString Name;
        TCityInfo Info;
    };
    struct TState {
        QString Name;
        std::vector<TCity> Cities;
    };
    void ReadStates();
    TState* FindState(const QString& name);

    const TCustomIniFile& FIni;
    QString FName;
    QString FCode;
    int FLangID = 0;
    bool FStatesRead = false;
    std::vector<TState> FStates;
};

// Countries, states and cities with their zip codes from the region file of the current language.
// Names are found ignoring letter case; lists keep file order. A missing file or key gives empty lists.
class TRegionManager
{
public:
    explicit TRegionManager(const QString& regionFileName);
    ~TRegionManager();

    QStringList GetCountryNames() const;
    QStringList GetStateNames(const QString& country);
    QStringList GetCityNames(const QString& country, const QString& state);
    // Empty when the country, state or city is not in the file.
    QString GetZipCode(const QString& country, const QString& state, const QString& city);
    // The first country in file order with that language identifier; empty when none has it.
    QString GetCountryNameByLangID(int langID) const;
    // The country of the user's language (TqrLanguageIDs::GetUserDefaultLangID): where no default country
    // is set, new contacts get it; empty when none has it.
    QString GetUserCountryName() const;
    // The country new contacts get: the default country of the contact options, else the country of the
    // user's language in the region file of the current language.
    static QString GetDefaultCountry();

    TCountryInfo* FindCountry(const QString& name);
    int CountryCount() const { return int(FCountries.size()); }
    TCountryInfo* GetCountry(int index);

private:
    std::unique_ptr<TCustomIniFile> FIni;
    std::vector<std::unique_ptr<TCountryInfo>> FCountries;
    QHash<QString, TCountryInfo*> FByName; // key in lower case, first of equal names
};
