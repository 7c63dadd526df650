/*
 * Translates a Qt locale into a numeric language ID by means of a fixed table. FromLocale looks
 * for a row with both language and country, then falls back to the language's main row, and to US
 * English when the language has no row at all; Traditional Chinese script has a rule of its own
 * ahead of the main row. GetUserDefaultLangID applies this to the application's default locale.
 * The table is constant and nothing is cached, so each call works out its answer afresh.
 */
#include "qrLanguageIDs.h"

namespace
{

// One row of the table. Rows may stand in any order, because FromLocale goes on past the main row
// to look for the country. A new language needs an AnyTerritory row, as every language here has;
// without it, its unlisted countries would get the US English ID. A language and country should
// appear once, since the first exact match is returned.
struct TLocaleLangID {
    QLocale::Language language;
    // AnyTerritory: the language's main variant, used for every country without a row of its own.
    QLocale::Territory territory;
    // Within the table the variants of one language share the low byte and differ in the high one:
    // German is 0x0407, Swiss German 0x0807 and Austrian German 0x0C07. The low byte alone does
    // not identify a language, though: Croatian 0x041A, Serbian 0x0C1A and Bosnian 0x141A share
    // theirs, so compare whole IDs.
    int langID;
};

// clang-format off
constexpr TLocaleLangID kLocaleLangIDs[] = {
    {QLocale::Arabic, QLocale::SaudiArabia, 0x0401},     {QLocale::Arabic, QLocale::Iraq, 0x0801},
    {QLocale::Arabic, QLocale::Egypt, 0x0C01},           {QLocale::Arabic, QLocale::Libya, 0x1001},
    {QLocale::Arabic, QLocale::Algeria, 0x1401},         {QLocale::Arabic, QLocale::Morocco, 0x1801},
    {QLocale::Arabic, QLocale::Tunisia, 0x1C01},         {QLocale::Arabic, QLocale::Oman, 0x2001},
    {QLocale::Arabic, QLocale::Yemen, 0x2401},           {QLocale::Arabic, QLocale::Syria, 0x2801},
    {QLocale::Arabic, QLocale::Jordan, 0x2C01},          {QLocale::Arabic, QLocale::Lebanon, 0x3001},
    {QLocale::Arabic, QLocale::Kuwait, 0x3401},          {QLocale::Arabic, QLocale::UnitedArabEmirates, 0x3801},
    {QLocale::Arabic, QLocale::Bahrain, 0x3C01},         {QLocale::Arabic, QLocale::Qatar, 0x4001},
    {QLocale::Arabic, QLocale::AnyTerritory, 0x0401},
    {QLocale::Bulgarian, QLocale::AnyTerritory, 0x0402}, {QLocale::Catalan, QLocale::AnyTerritory, 0x0403},
    {QLocale::Chinese, QLocale::Taiwan, 0x0404},         {QLocale::Chinese, QLocale::China, 0x0804},
    {QLocale::Chinese, QLocale::HongKong, 0x0C04},       {QLocale::Chinese, QLocale::Singapore, 0x1004},
    {QLocale::Chinese, QLocale::Macao, 0x1404},          {QLocale::Chinese, QLocale::AnyTerritory, 0x0804},
    {QLocale::Czech, QLocale::AnyTerritory, 0x0405},     {QLocale::Danish, QLocale::AnyTerritory, 0x0406},
    {QLocale::German, QLocale::Switzerland, 0x0807},     {QLocale::German, QLocale::Austria, 0x0C07},
    {QLocale::German, QLocale::Luxembourg, 0x1007},      {QLocale::German, QLocale::Liechtenstein, 0x1407},
    {QLocale::German, QLocale::AnyTerritory, 0x0407},
    {QLocale::Greek, QLocale::AnyTerritory, 0x0408},
    {QLocale::English, QLocale::UnitedStates, 0x0409},   {QLocale::English, QLocale::UnitedKingdom, 0x0809},
    {QLocale::English, QLocale::Australia, 0x0C09},      {QLocale::English, QLocale::Canada, 0x1009},
    {QLocale::English, QLocale::NewZealand, 0x1409},     {QLocale::English, QLocale::Ireland, 0x1809},
    {QLocale::English, QLocale::SouthAfrica, 0x1C09},    {QLocale::English, QLocale::Jamaica, 0x2009},
    {QLocale::English, QLocale::Belize, 0x2809},         {QLocale::English, QLocale::TrinidadAndTobago, 0x2C09},
    {QLocale::English, QLocale::Zimbabwe, 0x3009},       {QLocale::English, QLocale::Philippines, 0x3409},
    {QLocale::English, QLocale::India, 0x4009},          {QLocale::English, QLocale::Malaysia, 0x4409},
    {QLocale::English, QLocale::Singapore, 0x4809},      {QLocale::English, QLocale::AnyTerritory, 0x0409},
    {QLocale::Spanish, QLocale::Mexico, 0x080A},         {QLocale::Spanish, QLocale::Guatemala, 0x100A},
    {QLocale::Spanish, QLocale::CostaRica, 0x140A},      {QLocale::Spanish, QLocale::Panama, 0x180A},
    {QLocale::Spanish, QLocale::DominicanRepublic, 0x1C0A}, {QLocale::Spanish, QLocale::Venezuela, 0x200A},
    {QLocale::Spanish, QLocale::Colombia, 0x240A},       {QLocale::Spanish, QLocale::Peru, 0x280A},
    {QLocale::Spanish, QLocale::Argentina, 0x2C0A},      {QLocale::Spanish, QLocale::Ecuador, 0x300A},
    {QLocale::Spanish, QLocale::Chile, 0x340A},          {QLocale::Spanish, QLocale::Uruguay, 0x380A},
    {QLocale::Spanish, QLocale::Paraguay, 0x3C0A},       {QLocale::Spanish, QLocale::Bolivia, 0x400A},
    {QLocale::Spanish, QLocale::ElSalvador, 0x440A},     {QLocale::Spanish, QLocale::Honduras, 0x480A},
    {QLocale::Spanish, QLocale::Nicaragua, 0x4C0A},      {QLocale::Spanish, QLocale::PuertoRico, 0x500A},
    {QLocale::Spanish, QLocale::UnitedStates, 0x540A},   {QLocale::Spanish, QLocale::AnyTerritory, 0x0C0A},
    {QLocale::Finnish, QLocale::AnyTerritory, 0x040B},
    {QLocale::French, QLocale::Belgium, 0x080C},         {QLocale::French, QLocale::Canada, 0x0C0C},
    {QLocale::French, QLocale::Switzerland, 0x100C},     {QLocale::French, QLocale::Luxembourg, 0x140C},
    {QLocale::French, QLocale::Monaco, 0x180C},          {QLocale::French, QLocale::AnyTerritory, 0x040C},
    {QLocale::Hebrew, QLocale::AnyTerritory, 0x040D},    {QLocale::Hungarian, QLocale::AnyTerritory, 0x040E},
    {QLocale::Icelandic, QLocale::AnyTerritory, 0x040F},
    {QLocale::Italian, QLocale::Switzerland, 0x0810},    {QLocale::Italian, QLocale::AnyTerritory, 0x0410},
    {QLocale::Japanese, QLocale::AnyTerritory, 0x0411},  {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
    {QLocale::Dutch, QLocale::Belgium, 0x0813},          {QLocale::Dutch, QLocale::AnyTerritory, 0x0413},
    {QLocale::NorwegianBokmal, QLocale::AnyTerritory, 0x0414},
    {QLocale::NorwegianNynorsk, QLocale::AnyTerritory, 0x0814},
    {QLocale::Polish, QLocale::AnyTerritory, 0x0415},
    {QLocale::Portuguese, QLocale::Brazil, 0x0416},      {QLocale::Portuguese, QLocale::AnyTerritory, 0x0816},
    {QLocale::Romansh, QLocale::AnyTerritory, 0x0417},   {QLocale::Romanian, QLocale::AnyTerritory, 0x0418},
    {QLocale::Russian, QLocale::AnyTerritory, 0x0419},   {QLocale::Croatian, QLocale::AnyTerritory, 0x041A},
    {QLocale::Serbian, QLocale::AnyTerritory, 0x0C1A},   {QLocale::Bosnian, QLocale::AnyTerritory, 0x141A},
    {QLocale::Slovak, QLocale::AnyTerritory, 0x041B},    {QLocale::Albanian, QLocale::AnyTerritory, 0x041C},
    {QLocale::Swedish, QLocale::Finland, 0x081D},        {QLocale::Swedish, QLocale::AnyTerritory, 0x041D},
    {QLocale::Thai, QLocale::AnyTerritory, 0x041E},      {QLocale::Turkish, QLocale::AnyTerritory, 0x041F},
    {QLocale::Urdu, QLocale::AnyTerritory, 0x0420},      {QLocale::Indonesian, QLocale::AnyTerritory, 0x0421},
    {QLocale::Ukrainian, QLocale::AnyTerritory, 0x0422}, {QLocale::Belarusian, QLocale::AnyTerritory, 0x0423},
    {QLocale::Slovenian, QLocale::AnyTerritory, 0x0424}, {QLocale::Estonian, QLocale::AnyTerritory, 0x0425},
    {QLocale::Latvian, QLocale::AnyTerritory, 0x0426},   {QLocale::Lithuanian, QLocale::AnyTerritory, 0x0427},
    {QLocale::Persian, QLocale::AnyTerritory, 0x0429},   {QLocale::Vietnamese, QLocale::AnyTerritory, 0x042A},
    {QLocale::Armenian, QLocale::AnyTerritory, 0x042B},  {QLocale::Azerbaijani, QLocale::AnyTerritory, 0x042C},
    {QLocale::Basque, QLocale::AnyTerritory, 0x042D},    {QLocale::Macedonian, QLocale::AnyTerritory, 0x042F},
    {QLocale::Afrikaans, QLocale::AnyTerritory, 0x0436}, {QLocale::Georgian, QLocale::AnyTerritory, 0x0437},
    {QLocale::Faroese, QLocale::AnyTerritory, 0x0438},   {QLocale::Hindi, QLocale::AnyTerritory, 0x0439},
    {QLocale::Malay, QLocale::AnyTerritory, 0x043E},     {QLocale::Kazakh, QLocale::AnyTerritory, 0x043F},
    {QLocale::Swahili, QLocale::AnyTerritory, 0x0441},   {QLocale::Bengali, QLocale::AnyTerritory, 0x0445},
    {QLocale::Tamil, QLocale::AnyTerritory, 0x0449},     {QLocale::Mongolian, QLocale::AnyTerritory, 0x0450},
    {QLocale::Galician, QLocale::AnyTerritory, 0x0456},
};
// clang-format on

constexpr int kEnglishUnitedStates = 0x0409;

} // namespace

// Walks the table once and returns at an exact match, else decides from what the walk remembered.
// German in Austria gives 0x0C07 from its own row; German in Belgium has none and gives the main
// 0x0407; Welsh is not listed and gives 0x0409.
int TqrLanguageIDs::FromLocale(const QLocale& locale)
{
    // Stays null until the language's main row is met; it points into the constant table, so it
    // needs no copy.
    const TLocaleLangID* languageMain = nullptr;
    for (const TLocaleLangID& row : kLocaleLangIDs) {
        if (row.language != locale.language())
            continue;
        // A country's own row wins over the main one: Spanish in the United States gives 0x540A,
        // not 0x0C0A.
        if (row.territory == locale.territory())
            return row.langID;
        // The main row is only remembered, not returned, since a row for the country may still
        // follow. Returning here would make the result depend on the order of the rows.
        if (row.territory == QLocale::AnyTerritory)
            languageMain = &row;
    }
    // Traditional Chinese script without a country of its own reads as Taiwan's.
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::TraditionalHanScript)
        return 0x0404;
    // Reached when the country has no row. Chinese in Traditional script has already left with
    // 0x0404 by now, so the main row 0x0804 serves the other Chinese locales. The pointer is null
    // only for a language without rows.
    return languageMain ? languageMain->langID : kEnglishUnitedStates;
}

int TqrLanguageIDs::GetUserDefaultLangID()
{
    // A default-constructed QLocale is the system's locale unless QLocale::setDefault was called;
    // after such a call the ID follows the locale set there.
    return FromLocale(QLocale());
}
