#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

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

    template <class TText> bool MatchesText(const TText& text) const;
    void ParseSet(QStringView pattern, qsizetype& pos);
    static bool TokenAccepts(const Token& token, char32_t folded);

    std::vector<Token> tokens_;
};
