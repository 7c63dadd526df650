#include "TextCompare.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <vector>

namespace
{

// For each character of the basic plane: its base letter (canonical decomposition without the
// marks), case-folded. Built once, on first use.
const std::vector<char16_t>& BaseLetters()
{
    static const std::vector<char16_t> table = [] {
        std::vector<char16_t> letters(0x10000);
        for (char32_t code = 0; code < 0x10000; ++code) {
            QChar c(static_cast<char16_t>(code));
            // Hangul syllables are already in the order of their letters.
            const bool hangul = code >= 0xAC00 && code <= 0xD7A3;
            while (!hangul && !c.isSurrogate() && c.decompositionTag() == QChar::Canonical) {
                const QString parts = c.decomposition();
                if (parts.isEmpty() || parts[0].isSurrogate())
                    break;
                c = parts[0];
            }
            letters[code] = c.isSurrogate() ? static_cast<char16_t>(code) : c.toCaseFolded().unicode();
        }
        return letters;
    }();
    return table;
}

// The next code point of text at pos, advancing pos; a lone surrogate stands for itself.
char32_t NextCodePoint(QStringView text, qsizetype& pos)
{
    const QChar c = text[pos++];
    if (c.isHighSurrogate() && pos < text.size() && text[pos].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[pos++]);
    return c.unicode();
}

char32_t BaseLetter(char32_t code, const std::vector<char16_t>& table)
{
    return code < 0x10000 ? table[code] : QChar::toCaseFolded(code);
}

} // namespace

int TTextCompare::Compare(QStringView a, QStringView b)
{
    // Equal code units are equal letters: the shared beginning, common in sorted names, is passed over
    // at once, though never half of a surrogate pair.
    const qsizetype shorter = std::min(a.size(), b.size());
    qsizetype shared = std::mismatch(a.begin(), a.begin() + shorter, b.begin()).first - a.begin();
    if (shared == a.size() && shared == b.size())
        return 0;
    if (shared > 0 && a[shared - 1].isHighSurrogate())
        --shared;
    const std::vector<char16_t>& table = BaseLetters();
    qsizetype posA = shared;
    qsizetype posB = shared;
    while (posA < a.size() && posB < b.size()) {
        const char32_t baseA = BaseLetter(NextCodePoint(a, posA), table);
        const char32_t baseB = BaseLetter(NextCodePoint(b, posB), table);
        if (baseA != baseB)
            return baseA < baseB ? -1 : 1;
    }
    if (posA < a.size() || posB < b.size())
        return posA < a.size() ? 1 : -1;
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded < 0 ? -1 : (folded > 0 ? 1 : 0);
}

void TTextCompare::AppendSortKey(QStringView text, std::string& key)
{
    const std::vector<char16_t>& table = BaseLetters();
    for (qsizetype pos = 0; pos < text.size();) {
        const char32_t letter = BaseLetter(NextCodePoint(text, pos), table);
        for (const int shift : {24, 16, 8, 0})
            key.push_back(static_cast<char>((letter >> shift) & 0xFF));
    }
}

bool TTextCompare::Equal(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool TTextCompare::StartsWith(QStringView text, QStringView prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}
