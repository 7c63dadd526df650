/*
 * Builds the pinyin abbreviation of a GBK text in one pass over its bytes. Single bytes are
 * filtered and put in upper case, while pairs are sent by their lead byte to the symbol,
 * full-width, Greek or reading branch. The collected text is then limited in length and trimmed.
 * ToGbk produces the bytes that IMCodeToAbbr expects.
 */
#include "contacts/IMCode.h"

#include "contacts/IMCodeTables.h"

#include <QStringEncoder>

namespace
{

bool IsAsciiLetterOrDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

void AppendUpper(QByteArray& out, const char* text)
{
    for (; *text; ++text)
        out.append(AsciiUpper(*text));
}

void AppendReading(QByteArray& out, int lead, int trail, int flags)
{
    // The table is flattened: one row of TrailCount entries per lead byte, one column per trail
    // byte.
    const int index
        = (lead - IMCodeTables::FirstLead) * IMCodeTables::TrailCount + (trail - IMCodeTables::FirstTrail);
    const int syllable = IMCodeTables::ReadingIndex[index];
    // Syllable numbers start at 1, with 0 meaning no reading, hence the -1 in the lookup below.
    if (syllable == 0 || syllable > IMCodeTables::SyllableCount) {
        if (flags & imcMarkUnknown)
            out.append('?');
        return;
    }
    const char* reading = IMCodeTables::Syllables[syllable - 1];
    if (flags & imcWholeSyllables)
        AppendUpper(out, reading);
    else
        out.append(AsciiUpper(reading[0]));
}

void AppendDoubleByte(QByteArray& out, int lead, int trail, int flags)
{
    switch (lead) {
    case 0xA2:
        if (trail > 0xA0)
            out.append(IMCodeTables::SymbolRowA2[trail - 0xA1]);
        else if (flags & imcMarkUnknown)
            out.append('?');
        break;
    case 0xA3: {
        // Full-width ASCII keeps its letter case.
        const char c = char(trail - 0x80);
        // Trail byte 0xC1 gives 0x41, the letter A; 0xA1 gives the exclamation mark, which stays
        // only with imcKeepAll.
        if ((flags & imcKeepAll) || IsAsciiLetterOrDigit(c))
            out.append(c);
        break;
    }
    // Capitals and small letters have 24 entries each, 0x20 apart. Other trail bytes add nothing,
    // even with imcMarkUnknown.
    case 0xA6:
        if (trail >= 0xA1 && trail <= 0xB8)
            AppendUpper(out, IMCodeTables::GreekCapitals[trail - 0xA1]);
        else if (trail >= 0xC1 && trail <= 0xD8)
            AppendUpper(out, IMCodeTables::GreekSmalls[trail - 0xC1]);
        break;
    default:
        AppendReading(out, lead, trail, flags);
    }
}

} // namespace

QString IMCodeToAbbr(const QByteArray& gbkText, int flags)
{
    if (flags < 0)
        return {};
    QByteArray out;
    const qsizetype size = gbkText.size();
    for (qsizetype i = 0; i < size;) {
        const int lead = quint8(gbkText[i]);
        // A high byte also stands alone when it is the last one or its successor is too low for a
        // trail byte. This keeps the pair branch from reading past the end.
        const bool single = lead < 0x81 || i + 1 >= size || quint8(gbkText[i + 1]) < 0x40;
        if (single) {
            const char c = char(lead);
            if ((flags & imcKeepAll) || IsAsciiLetterOrDigit(c))
                out.append(AsciiUpper(c));
            ++i;
        } else {
            AppendDoubleByte(out, lead, quint8(gbkText[i + 1]), flags);
            i += 2;
        }
    }
    // Two bytes allow six characters, just enough for a long syllable such as ZHUANG.
    out.truncate(3 * size);
    // Trim blanks and control characters (codes 0 to 32) at both ends.
    qsizetype first = 0, last = out.size();
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // get trimmed.
    while (first < last && quint8(out[first]) <= 32)
        ++first;
    while (last > first && quint8(out[last - 1]) <= 32)
        --last;
    return QString::fromLatin1(out.mid(first, last - first));
}

QByteArray ToGbk(const QString& text)
{
    QStringEncoder encoder("GBK", QStringConverter::Flag::Default);
    return encoder.encode(text);
}
