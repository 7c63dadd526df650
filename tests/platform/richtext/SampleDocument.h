#pragma once

#include <QByteArray>
#include <QString>

#include <ostream>

class QTextCharFormat;
class QTextDocument;

namespace morvallin::test
{

// A small PNG picture of the given size, filled with one colour.
QByteArray SamplePng(int width, int height, unsigned rgb);

// A PNG picture of pseudo-random pixels, which does not compress.
QByteArray NoisePng(int width, int height);

// A document with every character format the editor sets (bold, italic, underline, strikeout, font,
// size, colour, background, super- and subscript, a link), a centred paragraph, a bullet and a numbered
// list, a 2 x 3 table and a picture.
void FillSampleDocument(QTextDocument& document);

// Checks, with test expectations, that a document read back holds what FillSampleDocument put in,
// apart from the picture.
void ExpectSampleContent(const QTextDocument& document);

// The character format inside the first occurrence of a word.
QTextCharFormat FormatOfWord(const QTextDocument& document, const QString& word);

} // namespace morvallin::test

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
