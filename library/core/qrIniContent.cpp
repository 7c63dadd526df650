/*
 * Splits INI text into sections that own their raw lines and joins those lines to give the text
 * back, so an edit touches only the lines it concerns. A section's header is stored as its first
 * line; text before any header sits in a leading section with hasHeader false, which name lookups
 * skip. Section and key lookups run from the back, so the last duplicate wins, and SetValue and
 * DeleteKey start from the same section search that reads use.
 */
#include "qrIniContent.h"

#include <QRegularExpression>

#include <algorithm>

namespace
{

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsBlank(const QString& line)
{
    return line.trimmed().isEmpty();
}

} // namespace

TIniContent TIniContent::Parse(const QString& text)
{
    // CR LF must come first in the pattern: otherwise "a\r\nb" would split at both characters and
    // gain an empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break that ends the last line opens no new one

    TIniContent content;
    for (const QString& line : std::as_const(lines)) {
        const QString trimmed = line.trimmed();
        if (trimmed.size() >= 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            TSection& section = content.sections_.emplace_back();
            section.name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            section.hasHeader = true;
            section.lines.push_back(TLine::Plain(line));
            continue;
        }
        if (content.sections_.empty())
            content.sections_.emplace_back(); // text before the first section
        TLine entry = TLine::Plain(line);
        const qsizetype equals = trimmed.indexOf(u'=');
        // Only the first "=" splits, so "path = a=b" gives key "path" and value "a=b". Lines
        // without "=" stay as plain text.
        if (content.sections_.back().hasHeader && !trimmed.startsWith(u';') && equals >= 0) {
            entry.isEntry = true;
            entry.key = trimmed.left(equals).trimmed();
            entry.value = trimmed.mid(equals + 1).trimmed();
        }
        content.sections_.back().lines.push_back(std::move(entry));
    }
    return content;
}

QString TIniContent::Text() const
{
    QString text;
    // Each row ends in a line feed, so text parsed with CR LF breaks comes back with LF alone.
    for (const TSection& section : sections_)
        for (const TLine& line : section.lines)
            text += line.text + u'\n';
    return text;
}

const TIniContent::TSection* TIniContent::FindSection(const QString& section) const
{
    // The hasHeader test matters for an empty name, which would otherwise match the text before
    // the first header.
    const auto found = std::find_if(sections_.rbegin(), sections_.rend(),
        [&](const TSection& s) { return s.hasHeader && SameName(s.name, section); });
    return found == sections_.rend() ? nullptr : &*found;
}

TIniContent::TSection* TIniContent::FindSection(const QString& section)
{
    // as_const picks the const overload; without it this method would call itself endlessly.
    return const_cast<TSection*>(std::as_const(*this).FindSection(section));
}

bool TIniContent::HasSection(const QString& section) const
{
    return FindSection(section) != nullptr;
}

std::optional<QString> TIniContent::Value(const QString& section, const QString& key) const
{
    const TSection* found = FindSection(section);
    if (!found)
        return std::nullopt;
    const auto line = std::find_if(found->lines.rbegin(), found->lines.rend(),
        [&](const TLine& l) { return l.isEntry && SameName(l.key, key); });
    if (line == found->lines.rend())
        return std::nullopt;
    return line->value;
}

QStringList TIniContent::SectionNames() const
{
    QStringList names;
    for (const TSection& section : sections_) {
        // The first spelling stays: "[Main]" followed by "[MAIN]" lists "Main" once.
        const bool listed = std::any_of(
            names.cbegin(), names.cend(), [&](const QString& name) { return SameName(name, section.name); });
        if (section.hasHeader && !listed)
            names.append(section.name);
    }
    return names;
}

std::vector<TIniContent::TEntry> TIniContent::Entries(const QString& section) const
{
    std::vector<TEntry> entries;
    if (const TSection* found = FindSection(section))
        for (const TLine& line : found->lines)
            if (line.isEntry)
                entries.emplace_back(line.key, line.value);
    return entries;
}

TIniContent::TSection& TIniContent::AppendSection(const QString& section)
{
    if (!sections_.empty() && !sections_.back().lines.empty() && !IsBlank(sections_.back().lines.back().text))
        sections_.back().lines.push_back(TLine::Plain(QString())); // a blank line between sections
    TSection& added = sections_.emplace_back();
    added.name = section;
    added.hasHeader = true;
    added.lines.push_back(TLine::Plain(u'[' + section + u']'));
    return added;
}

void TIniContent::SetValue(const QString& section, const QString& key, const QString& value)
{
    TSection* found = FindSection(section);
    if (!found)
        found = &AppendSection(section);

    auto& lines = found->lines;
    // Searching from the back finds the same line that Value reads; earlier duplicates are left
    // alone.
    const auto existing = std::find_if(
        lines.rbegin(), lines.rend(), [&](const TLine& l) { return l.isEntry && SameName(l.key, key); });
    // The line is rebuilt with the key's old spelling but without blanks around "=": "Size = 1"
    // set to 2 becomes "Size=2".
    if (existing != lines.rend()) {
        *existing = TLine::Entry(existing->key, value);
        return;
    }
    // After the last line that is not blank, so the blank line before the next section stays there.
    const auto lastFilled
        = std::find_if(lines.rbegin(), lines.rend(), [](const TLine& l) { return !IsBlank(l.text); });
    // base() points just behind the line found, so the entry goes there. The header is never
    // blank, so a section without entries gets its first one right below it.
    lines.insert(lastFilled.base(), TLine::Entry(key, value));
}

void TIniContent::DeleteKey(const QString& section, const QString& key)
{
    // All duplicates of the key go, since removing just the last would bring an earlier value back
    // to light.
    if (TSection* found = FindSection(section))
        std::erase_if(found->lines, [&](const TLine& l) { return l.isEntry && SameName(l.key, key); });
}

void TIniContent::EraseSection(const QString& section)
{
    std::erase_if(sections_, [&](const TSection& s) { return s.hasHeader && SameName(s.name, section); });
}
