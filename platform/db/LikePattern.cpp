#include "LikePattern.h"

#include "DatabaseError.h"

#include <QChar>

#include <bit>
#include <cstring>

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
    CompileAscii();
}

void TLikePattern::CompileAscii()
{
    size_t pieceStart = 0;
    for (const Token& token : tokens_) {
        if (token.kind == TokenKind::AnyRun) {
            AddAsciiPiece(pieceStart);
            pieceStart = asciiSets_.size();
            continue;
        }
        asciiSets_.push_back(AsciiSetOf(token));
    }
    AddAsciiPiece(pieceStart);
}

TLikePattern::AsciiSet TLikePattern::AsciiSetOf(const Token& token)
{
    AsciiSet set;
    const auto add = [&set](char32_t c) { set.bits[c >> 6] |= std::uint64_t(1) << (c & 63); };
    switch (token.kind) {
    case TokenKind::Literal:
        // Of ASCII, only the capital letters fold, each to its small letter.
        if (token.literal < 0x80)
            add(token.literal);
        if (token.literal >= U'a' && token.literal <= U'z')
            add(token.literal - (U'a' - U'A'));
        break;
    case TokenKind::AnyChar:
        set.bits[0] = set.bits[1] = ~std::uint64_t(0);
        break;
    case TokenKind::Set:
        for (char32_t c = 0; c < 0x80; ++c) {
            if (TokenAccepts(token, Folded(c)))
                add(c);
        }
        break;
    case TokenKind::AnyRun:
        break;
    }
    return set;
}

void TLikePattern::AddAsciiPiece(size_t start)
{
    AsciiPiece piece;
    piece.start = start;
    piece.length = qsizetype(asciiSets_.size() - start);
    if (piece.length > 0) {
        std::uint64_t bits[2] = {asciiSets_[start].bits[0], asciiSets_[start].bits[1]};
        if (std::popcount(bits[0]) + std::popcount(bits[1]) <= 2) {
            for (int half = 0; half < 2; ++half) {
                for (; bits[half] != 0; bits[half] &= bits[half] - 1)
                    piece.first[piece.firstCount++] = char(half * 64 + std::countr_zero(bits[half]));
            }
        }
    }
    asciiPieces_.push_back(piece);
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

bool TLikePattern::Matches(QStringView text) const
{
    // Greedy match that backtracks to the last "any run": every other token takes exactly one
    // character, so this is exact and needs no recursion.
    const size_t count = tokens_.size();
    size_t token = 0;
    qsizetype pos = 0;
    size_t runToken = count; // none yet
    qsizetype runResume = 0;
    while (pos < text.size()) {
        if (token < count && tokens_[token].kind == TokenKind::AnyRun) {
            if (token + 1 == count)
                return true; // a final "any run" takes the rest, whatever it is
            runToken = token++;
            runResume = pos;
            continue;
        }
        qsizetype next = 0;
        const char32_t c = Folded(CodePointAt(text, pos, next));
        if (token < count && TokenAccepts(tokens_[token], c)) {
            ++token;
            pos = next;
            continue;
        }
        if (runToken == count)
            return false;
        token = runToken + 1;
        CodePointAt(text, runResume, runResume);
        pos = runResume;
    }
    while (token < count && tokens_[token].kind == TokenKind::AnyRun)
        ++token;
    return token == count;
}

bool TLikePattern::AsciiPieceAt(const AsciiPiece& piece, const unsigned char* text) const
{
    const AsciiSet* set = asciiSets_.data() + piece.start;
    for (qsizetype i = 0; i < piece.length; ++i) {
        if (!set[i].Has(text[i]))
            return false;
    }
    return true;
}

qsizetype TLikePattern::FindAsciiPiece(const AsciiPiece& piece, QByteArrayView text, qsizetype from) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const qsizetype last = text.size() - piece.length;
    if (piece.firstCount == 0) {
        for (qsizetype pos = from; pos <= last; ++pos) {
            if (AsciiPieceAt(piece, bytes + pos))
                return pos;
        }
        return -1;
    }
    // The next place of each character the piece may start with, found by memchr, which reads many
    // bytes at a time; a character not found again stands at the end.
    const auto next = [&](char c, qsizetype pos) {
        const void* found = pos <= last ? std::memchr(bytes + pos, c, size_t(last - pos + 1)) : nullptr;
        return found ? qsizetype(static_cast<const unsigned char*>(found) - bytes) : last + 1;
    };
    qsizetype candidates[2]
        = {next(piece.first[0], from), piece.firstCount == 2 ? next(piece.first[1], from) : last + 1};
    for (;;) {
        const int nearer = candidates[1] < candidates[0] ? 1 : 0;
        const qsizetype pos = candidates[nearer];
        if (pos > last)
            return -1;
        if (AsciiPieceAt(piece, bytes + pos))
            return pos;
        candidates[nearer] = next(piece.first[nearer], pos + 1);
    }
}

bool TLikePattern::MatchesAscii(QByteArrayView text) const
{
    // Every token but "any run" takes exactly one character, so the first piece must match at the start,
    // the last at the end, and each piece between at its first place after the one before: an earlier
    // place never leaves less room for the rest.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const AsciiPiece& firstPiece = asciiPieces_.front();
    const AsciiPiece& lastPiece = asciiPieces_.back();
    if (asciiPieces_.size() == 1)
        return text.size() == firstPiece.length && AsciiPieceAt(firstPiece, bytes);
    const qsizetype tail = text.size() - lastPiece.length;
    if (tail < firstPiece.length || !AsciiPieceAt(firstPiece, bytes))
        return false;
    // The pieces between search the text before the last piece's place.
    const QByteArrayView before = text.first(tail);
    qsizetype pos = firstPiece.length;
    for (size_t piece = 1; piece + 1 < asciiPieces_.size(); ++piece) {
        pos = FindAsciiPiece(asciiPieces_[piece], before, pos);
        if (pos < 0)
            return false;
        pos += asciiPieces_[piece].length;
    }
    return AsciiPieceAt(lastPiece, bytes + tail);
}

bool TLikePattern::Match(QStringView text, QStringView pattern)
{
    return TLikePattern(pattern).Matches(text);
}
