/*
 * Splits the description text into sections in one pass, with the last section of the list as the
 * open one that takes each "Key = Value" line. Types, keys and values are kept as text with their
 * line numbers; whether they fit a record is decided later by TDemoFileWriter. Load only reads the
 * file and hands its text to Parse.
 */
#include "DemoDescription.h"

#include <QFile>
#include <QStringList>

EDemoDescriptionError::EDemoDescriptionError(int line, const QString& problem)
    : Exception(QStringLiteral("line %1: %2").arg(line).arg(problem))
{
}

// The pointer leads into Fields, so it holds only until that list is changed or destroyed.
const TDemoField* TDemoSection::Find(const QString& key) const
{
    for (const TDemoField& field : Fields) {
        if (field.Key.compare(key, Qt::CaseInsensitive) == 0)
            return &field;
    }
    return nullptr;
}

QList<TDemoSection> TDemoDescription::Parse(const QString& text)
{
    QList<TDemoSection> sections;
    // Empty parts are kept by split, so index + 1 stays the true line number. The "\r" of a
    // Windows line end goes with the trimming.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNumber = index + 1;
        const QString line = lines[index].trimmed();
        // Only a whole line can be a comment: "Title = a # b" keeps "a # b" as its value.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        // Tested before the search for "=", so a bracketed line may contain one. "[Note" without
        // its closing bracket falls through and fails below for want of a "=".
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString type = line.mid(1, line.size() - 2).trimmed();
            if (type.isEmpty())
                throw EDemoDescriptionError(lineNumber, QStringLiteral("a section needs a record type"));
            sections.append({type, lineNumber, {}});
            continue;
        }
        // The first "=" divides the line, so "Title = a=b" gives the value "a=b". An empty value
        // is accepted here.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            throw EDemoDescriptionError(lineNumber, QStringLiteral("expected \"Key = Value\" or \"[Type]\""));
        if (sections.isEmpty())
            throw EDemoDescriptionError(lineNumber, QStringLiteral("a value outside of any section"));
        const QString key = line.left(equals).trimmed();
        if (key.isEmpty())
            throw EDemoDescriptionError(lineNumber, QStringLiteral("a value without a key"));
        TDemoSection& section = sections.last();
        // Find ignores letter case, so "Title" and "title" in one section clash.
        if (section.Find(key) != nullptr)
            throw EDemoDescriptionError(lineNumber, QStringLiteral("\"%1\" is given twice").arg(key));
        section.Fields.append({key, line.mid(equals + 1).trimmed(), lineNumber});
    }
    return sections;
}

QList<TDemoSection> TDemoDescription::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDemoDescriptionError(
            0, QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString()));
    return Parse(QString::fromUtf8(file.readAll()));
}
