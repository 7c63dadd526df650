/*
 * Builds random passwords from the character classes that the options enable. Generate draws the
 * characters each class must contribute, tops them up to the wanted length, then empties the list
 * in random order into the result. All random choices, of class, character and position, go
 * through RandomBelow. The static helpers wrap a generator that holds its own copy of the options,
 * and no state carries over from one password to the next.
 */
#include "qrPasswordGenerator.h"

#include "qrContnrs.h"

#include <QList>
#include <QRandomGenerator>

namespace
{

// The character classes in the order the generator considers them.
enum CharClass { UpperCase, LowerCase, Digits, SpecialCharacters };

const QString& ClassCharacters(CharClass charClass)
{
    // The enum value is the index here, so the strings must stay in the order of CharClass.
    static const QString classes[] = {
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
        QStringLiteral("0123456789"),
        QStringLiteral("!@#$%^&*"),
    };
    return classes[charClass];
}

const QString kSimilarCharacters = QStringLiteral("01Olo");

int RandomBelow(qsizetype bound)
{
    return static_cast<int>(QRandomGenerator::system()->bounded(static_cast<quint32>(bound)));
}

} // namespace

TqrPasswordGenerator::TqrPasswordGenerator(const TPasswordGeneratorOptions& options)
    : options_(options)
{
}

QString TqrPasswordGenerator::Generate() const
{
    // Redraws until the character is allowed, which keeps the remaining ones equally likely. The
    // loop ends because no class consists of similar characters alone: the digits, for example,
    // keep 2 to 9.
    const auto draw = [this](CharClass charClass) {
        const QString& characters = ClassCharacters(charClass);
        QChar c;
        do {
            c = characters.at(RandomBelow(characters.size()));
        } while (options_.ExcludeSimilarCharacters && kSimilarCharacters.contains(c));
        return static_cast<int>(c.unicode());
    };

    QList<CharClass> enabled;
    if (options_.IncludeUppercase)
        enabled << UpperCase;
    if (options_.IncludeLowercase)
        enabled << LowerCase;
    if (options_.IncludeDigit)
        enabled << Digits;
    if (options_.IncludeSpecialCharacters)
        enabled << SpecialCharacters;

    TIntegerList characters;
    if (options_.IncludeUppercase)
        characters.Add(draw(UpperCase));
    if (options_.IncludeLowercase)
        characters.Add(draw(LowerCase));
    for (int i = 0; options_.IncludeDigit && i < options_.MinNumberOfDigits; ++i)
        characters.Add(draw(Digits));
    if (options_.IncludeSpecialCharacters)
        characters.Add(draw(SpecialCharacters));
    // Past this point at least one class is enabled, so the fill below never picks from an empty
    // list.
    if (characters.GetCount() == 0)
        return {};

    // Picks the class first, then the character: with three classes a filler is a digit one time
    // in three, although letters are far more numerous. The default options require 3 characters
    // and fill 5 more to reach 8.
    while (characters.GetCount() < options_.Length)
        characters.Add(draw(enabled.at(RandomBelow(enabled.size()))));

    // Without this shuffle the required characters would stand at the front in a fixed order, an
    // upper-case letter first. Taking each one out of the list uses it exactly once.
    QString password;
    while (characters.GetCount() > 0) {
        const int index = RandomBelow(characters.GetCount());
        password += QChar(characters.GetItem(index));
        characters.Delete(index);
    }
    return password;
}

QString TqrPasswordGenerator::GeneratePassword(const TPasswordGeneratorOptions& options)
{
    return TqrPasswordGenerator(options).Generate();
}

QStringList TqrPasswordGenerator::GeneratePasswords(const TPasswordGeneratorOptions& options, int count)
{
    const TqrPasswordGenerator generator(options);
    QStringList passwords;
    for (int i = 0; i < count; ++i)
        passwords << generator.Generate();
    return passwords;
}
