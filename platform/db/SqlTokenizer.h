#pragma once

#include <QList>
#include <QString>

// One lexical piece of an SQL text. Concatenating the texts of all tokens gives the text back.
struct TSqlToken {
    enum class TKind {
        Space, // blanks and line breaks
        Word, // keyword or plain identifier
        QuotedIdentifier, // [name], "name" or `name`
        String, // 'text' with doubled quotes inside
        Number, // 12, 3.75, 1e-5
        Date, // #yyyy-mm-dd hh:nn:ss#
        Symbol, // operators and punctuation: ( ) , . ; = <> <= >= < > + - * / & || ...
    };

    TKind Kind = TKind::Space;
    QString Text;

    bool IsWord(QLatin1String word) const
    {
        return Kind == TKind::Word && Text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool IsSymbol(QLatin1String symbol) const { return Kind == TKind::Symbol && Text == symbol; }
    bool IsName() const { return Kind == TKind::Word || Kind == TKind::QuotedIdentifier; }
};

using TSqlTokens = QList<TSqlToken>;

// Splits SQL text (Jet or SQLite; the lexical rules used here are the same) into tokens.
class TSqlTokenizer
{
public:
    // Raises EqrDBException naming the position of an unterminated string, identifier or date.
    static TSqlTokens Tokenize(const QString& sql);
    // The texts of the tokens joined.
    static QString Join(const TSqlTokens& tokens);
};
