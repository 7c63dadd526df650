#pragma once

#include <QLocale>

// Language identifiers in the form the language files use: a 16-bit number whose low 10 bits are the
// primary language (9 English, 4 Chinese, 7 German, ...) and whose upper bits are the sub-language
// (the country or script variant; 1 is a language's main variant).
class TqrLanguageIDs
{
public:
    static constexpr int English = 0x09;

    // The identifier of a locale; a language without an identifier of its own gives English (0x0409).
    static int FromLocale(const QLocale& locale);
    // The identifier of the user's language: that of the default locale.
    static int GetUserDefaultLangID();

    static int PrimaryLangID(int langID) { return langID & 0x3FF; }
    static int SubLangID(int langID) { return (langID >> 10) & 0x3F; }
    static int MakeLangID(int primary, int sub) { return (sub << 10) | primary; }
};
