#pragma once

#include <QStringView>

#include <string>

// The one rule by which text is compared wherever data are compared: the client filter, the
// client sort, Locate and the database's collation. Equality is code point by code point after
// Unicode simple case folding ("Émile" equals "éMILE", not "Emile"). Order looks first at the
// letters without their accents, so "Émile" sorts between "Emil" and "Emma", and then at the
// folded code points. Both levels are fixed by Unicode, never by a locale, so an index ordered by
// this rule stays valid on every machine.
class TTextCompare
{
public:
    // Negative, zero or positive as a sorts before, equal to or after b; zero exactly when Equal.
    static int Compare(QStringView a, QStringView b);
    static bool Equal(QStringView a, QStringView b);
    // True when text begins with prefix by the rule of Equal.
    static bool StartsWith(QStringView text, QStringView prefix);
    // Appends the letters that Compare looks at first, without their accents and case-folded, each as
    // four bytes, highest first: texts whose letters differ compare as these bytes do (a shorter
    // beginning first), which memcmp tells fast; texts with the same letters are left to Compare. A sort
    // works them out once per text.
    static void AppendSortKey(QStringView text, std::string& key);
};
