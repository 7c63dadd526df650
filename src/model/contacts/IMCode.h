#pragma once

#include <QByteArray>
#include <QString>

// Flags of IMCodeToAbbr.
enum TIMCodeFlag : int {
    imcWholeSyllables = 1, // whole syllables instead of their first letters
    imcMarkUnknown = 2, // "?" for a double-byte character without a reading
    imcKeepAll = 4, // keep every single-byte character and full-width symbol
};

// The upper-case pinyin initials of a GBK text: each double-byte character gives the first letter of
// its reading (or the whole syllable), ASCII letters and digits stay. The result is cut to three
// characters per input byte and trimmed. A negative flags value gives an empty text.
QString IMCodeToAbbr(const QByteArray& gbkText, int flags);

// The text in the GBK code page; characters GBK lacks become "?".
QByteArray ToGbk(const QString& text);
