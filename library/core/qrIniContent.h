#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// The text of an INI file kept line by line, so that changing one key leaves comments, blank lines
// and the order of everything else as they were.
//
// Reading rules: each line is trimmed; empty lines and lines beginning with ";" are no entries; a line
// in square brackets opens the section named by the trimmed text between them; within a section a line
// with "=" is split at the first "=" into key and value, both trimmed; lines before the first section
// belong to no section. Section and key names ignore letter case. When a section occurs twice, only its
// last occurrence is found; when a key occurs twice in it, the last one counts for single reads, while
// listing the section gives every entry in file order.
class TIniContent
{
public:
    using TEntry = std::pair<QString, QString>;

    static TIniContent Parse(const QString& text);

    // The whole text, one line per row, each ended by a line feed; empty for empty content.
    QString Text() const;

    bool HasSection(const QString& section) const;
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Section names in the order they first appear, each once.
    QStringList SectionNames() const;
    // Key and value of every entry of the section, in file order, duplicate keys included.
    std::vector<TEntry> Entries(const QString& section) const;

    // Replaces the value the key reads, or adds the key after the last entry of its section (a missing
    // section is added at the end of the text). The caller passes names and a value that read back as
    // written: trimmed, no line breaks, no "=" in the key.
    void SetValue(const QString& section, const QString& key, const QString& value);
    // Removes every entry of the key from the section that reads find.
    void DeleteKey(const QString& section, const QString& key);
    // Removes every occurrence of the section with all its lines.
    void EraseSection(const QString& section);
    void Clear() { sections_.clear(); }

private:
    struct TLine {
        QString text;
        bool isEntry = false;
        QString key;
        QString value;

        static TLine Plain(const QString& text) { return {text, false, {}, {}}; }
        static TLine Entry(const QString& key, const QString& value)
        {
            return {key + u'=' + value, true, key, value};
        }
    };
    struct TSection {
        QString name;
        bool hasHeader = false;
        std::vector<TLine> lines;
    };

    const TSection* FindSection(const QString& section) const;
    TSection* FindSection(const QString& section);
    TSection& AppendSection(const QString& section);

    std::vector<TSection> sections_;
};
