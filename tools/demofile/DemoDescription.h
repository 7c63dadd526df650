#pragma once

#include "Exception.h"

#include <QList>
#include <QString>

// A fault of the sample-record description, with the line it was found on.
class EDemoDescriptionError : public Exception
{
public:
    EDemoDescriptionError(int line, const QString& problem);
};

struct TDemoField {
    QString Key;
    QString Value;
    int Line = 0;
};

// One "[Type]" section of the description with its "Key = Value" lines in their order.
struct TDemoSection {
    QString Type;
    int Line = 0;
    QList<TDemoField> Fields;

    // The field of that key (letter case ignored); nullptr when the section has none.
    const TDemoField* Find(const QString& key) const;
};

// The description of the demo file's sample records: an INI-like text whose sections may repeat, one
// per record. Lines starting with "#" or ";" and blank lines are skipped; keys and values are trimmed.
class TDemoDescription
{
public:
    // Raises EDemoDescriptionError for a line that is no section, no "Key = Value" or comes before the
    // first section, an empty key or section name, and a key given twice in one section.
    static QList<TDemoSection> Parse(const QString& text);
    // Parse of a UTF-8 file; a file that cannot be read raises EDemoDescriptionError for line 0.
    static QList<TDemoSection> Load(const QString& fileName);
};
