#pragma once

#include <QString>

class TField;

// Texts cut to a column's size. The size counts characters as a user counts them, and a cut keeps every
// visible character whole: an accent, a skin tone or a joined emoji stays with its character or goes
// with it.
class TTextCut
{
public:
    // A character outside the basic plane is one, not two UTF-16 units.
    static qsizetype CharacterCount(const QString& text);
    // The longest beginning of the text that holds at most `characters` characters and ends between two
    // visible characters; the whole text when it is no longer.
    static QString ToCharacters(const QString& text, qsizetype characters);
    // Sets the text, cut to the field's size when it has one. Built with the persistence library
    // (library/db), so that the core library does not link the data engine.
    static void SetField(TField& field, const QString& text);
};
