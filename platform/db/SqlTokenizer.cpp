/*
 * Cuts an SQL text into tokens that cover it without gaps, white space included, so joining them
 * gives the input back character for character. The first character of a token picks its kind, and
 * a scanning step moves the shared position past its end; the token's text is the slice between
 * the two positions. A quoted text, bracketed name or date that never closes raises an exception
 * instead of giving a partial list.
 */
#include "SqlTokenizer.h"

#include "DatabaseError.h"

namespace
{

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// Must accept whatever isWordStart accepts, or a word would take no characters and the scan would
// stand still.
bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

class TScanner
{
public:
    explicit TScanner(const QString& sql)
        : sql_(sql)
    {
    }

    TSqlTokens Run()
    {
        TSqlTokens tokens;
        while (pos_ < sql_.size()) {
            const qsizetype start = pos_;
            const TSqlToken::TKind kind = ScanOne();
            tokens.append({kind, sql_.mid(start, pos_ - start)});
        }
        return tokens;
    }

private:
    // Past the end this gives a null character, which is no digit, quote or sign, so looking ahead
    // needs no bounds check.
    QChar At(qsizetype i) const { return i < sql_.size() ? sql_.at(i) : QChar(); }

    TSqlToken::TKind ScanOne()
    {
        const QChar c = sql_.at(pos_);
        if (c.isSpace()) {
            while (pos_ < sql_.size() && sql_.at(pos_).isSpace())
                ++pos_;
            return TSqlToken::TKind::Space;
        }
        if (isWordStart(c)) {
            while (pos_ < sql_.size() && isWordPart(sql_.at(pos_)))
                ++pos_;
            return TSqlToken::TKind::Word;
        }
        // A point starts a number only before a digit: ".5" is one number, while the point in
        // "a.b" is a symbol.
        if (c.isDigit() || (c == QLatin1Char('.') && At(pos_ + 1).isDigit())) {
            ScanNumber();
            return TSqlToken::TKind::Number;
        }
        switch (c.unicode()) {
        case '\'':
            ScanQuoted(QLatin1Char('\''), "string");
            return TSqlToken::TKind::String;
        case '"':
            ScanQuoted(QLatin1Char('"'), "identifier");
            return TSqlToken::TKind::QuotedIdentifier;
        case '`':
            ScanQuoted(QLatin1Char('`'), "identifier");
            return TSqlToken::TKind::QuotedIdentifier;
        case '[':
            ScanUntil(QLatin1Char(']'), "identifier");
            return TSqlToken::TKind::QuotedIdentifier;
        case '#':
            ScanUntil(QLatin1Char('#'), "date");
            return TSqlToken::TKind::Date;
        default:
            ScanSymbol();
            return TSqlToken::TKind::Symbol;
        }
    }

    void ScanNumber()
    {
        while (At(pos_).isDigit())
            ++pos_;
        if (At(pos_) == QLatin1Char('.')) {
            ++pos_;
            while (At(pos_).isDigit())
                ++pos_;
        }
        // The exponent is taken only when a digit follows: "1e+5" is one number, but "1e+x" gives
        // the number "1", then "e", "+" and "x".
        const QChar e = At(pos_);
        if (e == QLatin1Char('e') || e == QLatin1Char('E')) {
            qsizetype next = pos_ + 1;
            if (At(next) == QLatin1Char('+') || At(next) == QLatin1Char('-'))
                ++next;
            if (At(next).isDigit()) {
                pos_ = next;
                while (At(pos_).isDigit())
                    ++pos_;
            }
        }
    }

    // A quote inside is written twice.
    void ScanQuoted(QChar quote, const char* what)
    {
        const qsizetype start = pos_++;
        for (;;) {
            if (pos_ >= sql_.size())
                Unterminated(what, start);
            // In 'it''s' the second quote is followed by another, so both are skipped and the last
            // one ends the token.
            if (sql_.at(pos_++) == quote) {
                if (At(pos_) != quote)
                    return;
                ++pos_;
            }
        }
    }

    void ScanUntil(QChar close, const char* what)
    {
        const qsizetype start = pos_;
        // Searches from after the opening character, since a date opens and closes with the same
        // one.
        const qsizetype end = sql_.indexOf(close, pos_ + 1);
        if (end < 0)
            Unterminated(what, start);
        pos_ = end + 1;
    }

    void ScanSymbol()
    {
        // Pairs are tried first, so "<=" stays one symbol.
        static const char* const twoCharSymbols[] = {"<>", "<=", ">=", "!=", "==", "||", "<<", ">>"};
        for (const char* symbol : twoCharSymbols) {
            if (At(pos_) == QLatin1Char(symbol[0]) && At(pos_ + 1) == QLatin1Char(symbol[1])) {
                pos_ += 2;
                return;
            }
        }
        ++pos_;
    }

    [[noreturn]] void Unterminated(const char* what, qsizetype start) const
    {
        throw EqrDBException(TDBErrorText::UnterminatedSql(QLatin1String(what), start));
    }

    const QString& sql_;
    qsizetype pos_ = 0;
};

} // namespace

TSqlTokens TSqlTokenizer::Tokenize(const QString& sql)
{
    return TScanner(sql).Run();
}

QString TSqlTokenizer::Join(const TSqlTokens& tokens)
{
    // Puts nothing between tokens: words need a Space token between them to stay apart.
    QString text;
    for (const TSqlToken& token : tokens)
        text += token.Text;
    return text;
}
