#pragma once

#include <QString>
#include <QStringList>

// What the generator draws from; the member defaults are those of the program settings.
struct TPasswordGeneratorOptions {
    int Length = 8;
    bool IncludeLowercase = true;
    bool IncludeUppercase = true;
    bool IncludeDigit = true;
    int MinNumberOfDigits = 1;
    bool IncludeSpecialCharacters = false;
    // Leaves out "0", "1", "O", "l" and "o".
    bool ExcludeSimilarCharacters = true;
};

// Makes random passwords from the operating system's cryptographic random source.
class TqrPasswordGenerator
{
public:
    explicit TqrPasswordGenerator(const TPasswordGeneratorOptions& options);

    // A new password of max(Length, required characters) characters: one upper-case letter, one lower-case
    // letter, MinNumberOfDigits digits and one special character for the classes enabled, filled up from
    // randomly chosen enabled classes and shuffled. Empty when no class is enabled.
    QString Generate() const;

    static QString GeneratePassword(const TPasswordGeneratorOptions& options);
    // `count` passwords (none for count <= 0).
    static QStringList GeneratePasswords(const TPasswordGeneratorOptions& options, int count);

private:
    const TPasswordGeneratorOptions options_;
};
