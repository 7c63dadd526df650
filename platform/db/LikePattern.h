#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// A LIKE pattern with the data file's rules, compiled once and matched against many texts.
// "%" and "*" match any run of characters, "_" exactly one; "[abc]", "[a-z]" and "[!a-z]" match one
// character of (or not of) a set, so "[%]", "[_]" and "[*]" match those characters themselves.
// Every other character matches itself ignoring case (TTextCompare's folding); an empty set "[]"
// matches nothing at all and is skipped. A character is a Unicode code point.
class TLikePattern
{
public:
    // Raises EDatabaseError when a "[" is not closed.
    explicit TLikePattern(QStringView pattern);

    bool Matches(QStringView text) const;
    // The same for text of ASCII characters only, matched without converting it.
    bool MatchesAscii(QByteArrayView text) const;

    // One-off match, compiling the pattern each call.
    static bool Match(QStringView text, QStringView pattern);

private:
    enum class TokenKind { Literal, AnyChar, AnyRun, Set };
    struct Range {
        char32_t first;
        char32_t last;
    };
    struct Token {
        explicit Token(TokenKind tokenKind, char32_t folded = 0)
            : kind(tokenKind)
            , literal(folded)
        {
        }
        TokenKind kind;
        char32_t literal; // folded, for Literal
        bool negated = false; // for Set
        std::vector<Range> ranges; // folded, for Set
    };

    // The ASCII characters one token of one character accepts.
    struct AsciiSet {
        std::uint64_t bits[2] = {0, 0};
        bool Has(unsigned char c) const { return (bits[c >> 6] >> (c & 63)) & 1; }
    };
    // A run of one-character tokens between two "any run"s (or an end of the pattern), for ASCII text: its
    // sets in asciiSets_, and the one or two characters its first set accepts, found by memchr, when it
    // accepts no more.
    struct AsciiPiece {
        size_t start = 0;
        qsizetype length = 0;
        int firstCount = 0;
        char first[2] = {0, 0};
    };

    void ParseSet(QStringView pattern, qsizetype& pos);
    static bool TokenAccepts(const Token& token, char32_t folded);
    void CompileAscii();
    static AsciiSet AsciiSetOf(const Token& token);
    void AddAsciiPiece(size_t start);
    bool AsciiPieceAt(const AsciiPiece& piece, const unsigned char* text) const;
    qsizetype FindAsciiPiece(const AsciiPiece& piece, QByteArrayView text, qsizetype from) const;

    std::vector<Token> tokens_;
    // For ASCII text, the pattern as the pieces between its "any run"s, the first and the last possibly
    // empty.
    std::vector<AsciiSet> asciiSets_;
    std::vector<AsciiPiece> asciiPieces_;
};
