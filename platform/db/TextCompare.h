#pragma once

#include <QStringView>

// The one rule by which text is compared everywhere data are compared: code points after Unicode
// simple case folding, so "straße" and "STRASSE" differ but "Émile" and "éMILE" are equal. The
// client filter, the client sort, Locate and the database collation all use it.
class TTextCompare
{
public:
    // Negative, zero or positive as a sorts before, equal to or after b.
    static int Compare(QStringView a, QStringView b);
    static bool Equal(QStringView a, QStringView b) { return Compare(a, b) == 0; }
    // True when text begins with prefix under the same rule.
    static bool StartsWith(QStringView text, QStringView prefix);
};
