#include "LikePattern.h"

#include "DatabaseError.h"

#include <QChar>

namespace
{

// The code point at pos and the index after it; a lone surrogate stands for itself.
char32_t CodePointAt(QStringView text, qsizetype pos, qsizetype& next)
{
    const QChar c = text[pos];
    if (c.isHighSurrogate() && pos + 1 < text.size() && text[pos + 1].isLowSurrogate()) {
        next = pos + 2;
        return QChar::surrogateToUcs4(c, text[pos + 1]);
    }
    next = pos + 1;
    return c.unicode();
}

char32_t Folded(char32_t codePoint)
{
    if (codePoint < 0x80) // most text: ASCII folds to lower case
        return codePoint >= U'A' && codePoint <= U'Z' ? codePoint + (U'a' - U'A') : codePoint;
    return QChar::toCaseFolded(codePoint);
}

} // namespace

TLikePattern::TLikePattern(QStringView pattern)
{
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        qsizetype next = 0;
        const char32_t c = CodePointAt(pattern, pos, next);
        if (c == U'[') {
            pos = next;
            ParseSet(pattern, pos);
            continue;
        }
        if (c == U'%' || c == U'*') {
            // Runs of "any run" tokens mean the same as one.
            if (tokens_.empty() || tokens_.back().kind != TokenKind::AnyRun)
                tokens_.emplace_back(TokenKind::AnyRun);
        } else if (c == U'_') {
            tokens_.emplace_back(TokenKind::AnyChar);
        } else {
            tokens_.emplace_back(TokenKind::Literal, Folded(c));
        }
        pos = next;
    }
}

void TLikePattern::ParseSet(QStringView pattern, qsizetype& pos)
{
    Token token(TokenKind::Set);
    if (pos < pattern.size() && pattern[pos] == u'!') {
        token.negated = true;
        ++pos;
    }
    std::vector<char32_t> chars;
    bool closed = false;
    while (pos < pattern.size()) {
        qsizetype next = 0;
        const char32_t c = CodePointAt(pattern, pos, next);
        pos = next;
        if (c == U']') {
            closed = true;
            break;
        }
        chars.push_back(c);
    }
    if (!closed)
        throw EDatabaseError(TDBErrorText::InvalidLikePattern(pattern.toString()));
    if (chars.empty() && !token.negated)
        return; // "[]"
    for (size_t i = 0; i < chars.size(); ++i) {
        // "a-z" is a range; a "-" first or last is itself.
        if (i + 2 < chars.size() && chars[i + 1] == U'-') {
            token.ranges.push_back({Folded(chars[i]), Folded(chars[i + 2])});
            i += 2;
        } else {
            token.ranges.push_back({Folded(chars[i]), Folded(chars[i])});
        }
    }
    tokens_.push_back(std::move(token));
}

bool TLikePattern::TokenAccepts(const Token& token, char32_t folded)
{
    switch (token.kind) {
    case TokenKind::Literal:
        return token.literal == folded;
    case TokenKind::AnyChar:
        return true;
    case TokenKind::Set: {
        bool inSet = false;
        for (const Range& range : token.ranges) {
            if (folded >= range.first && folded <= range.last) {
                inSet = true;
                break;
            }
        }
        return inSet != token.negated;
    }
    case TokenKind::AnyRun:
        break;
    }
    return false;
}

namespace
{

// Text of UTF-16 code units, read by code point.
struct TUtf16Text {
    QStringView Text;
    qsizetype Size() const { return Text.size(); }
    char32_t FoldedAt(qsizetype pos, qsizetype& next) const { return Folded(CodePointAt(Text, pos, next)); }
};

// Text known to be ASCII, read byte by byte without converting it.
struct TAsciiText {
    QByteArrayView Text;
    qsizetype Size() const { return Text.size(); }
    char32_t FoldedAt(qsizetype pos, qsizetype& next) const
    {
        next = pos + 1;
        return Folded(char32_t(static_cast<unsigned char>(Text[pos])));
    }
};

} // namespace

template <class TText> bool TLikePattern::MatchesText(const TText& text) const
{
    // Greedy match that backtracks to the last "any run": every other token takes exactly one
    // character, so this is exact and needs no recursion.
    const size_t count = tokens_.size();
    size_t token = 0;
    qsizetype pos = 0;
    size_t runToken = count; // none yet
    qsizetype runResume = 0;
    while (pos < text.Size()) {
        if (token < count && tokens_[token].kind == TokenKind::AnyRun) {
            if (token + 1 == count)
                return true; // a final "any run" takes the rest, whatever it is
            runToken = token++;
            runResume = pos;
            continue;
        }
        qsizetype next = 0;
        const char32_t c = text.FoldedAt(pos, next);
        if (token < count && TokenAccepts(tokens_[token], c)) {
            ++token;
            pos = next;
            continue;
        }
        if (runToken == count)
            return false;
        token = runToken + 1;
        text.FoldedAt(runResume, runResume);
        pos = runResume;
    }
    while (token < count && tokens_[token].kind == TokenKind::AnyRun)
        ++token;
    return token == count;
}

bool TLikePattern::Matches(QStringView text) const
{
    return MatchesText(TUtf16Text {text});
}

bool TLikePattern::MatchesAscii(QByteArrayView text) const
{
    return MatchesText(TAsciiText {text});
}

bool TLikePattern::Match(QStringView text, QStringView pattern)
{
    return TLikePattern(pattern).Matches(text);
}
