#include "JetSqlRewriter.h"

#include "DatabaseError.h"
#include "JetDdlRewriter.h"
#include "JetLiterals.h"
#include "SqlTokenizer.h"

#include <vector>

namespace
{

using TKind = TSqlToken::TKind;

[[noreturn]] void unsupported(const QString& what)
{
    throw EqrDBException(TDBErrorText::UnsupportedSql(what));
}

// Index of the next token after i that is not a blank, or tokens.size().
qsizetype nextSignificant(const TSqlTokens& tokens, qsizetype i)
{
    do
        ++i;
    while (i < tokens.size() && tokens[i].Kind == TKind::Space);
    return i;
}

qsizetype previousSignificant(const TSqlTokens& tokens, qsizetype i)
{
    do
        --i;
    while (i >= 0 && tokens[i].Kind == TKind::Space);
    return i;
}

bool symbolAt(const TSqlTokens& tokens, qsizetype i, const char* symbol)
{
    return i >= 0 && i < tokens.size() && tokens[i].IsSymbol(QLatin1String(symbol));
}

bool wordAt(const TSqlTokens& tokens, qsizetype i, const char* word)
{
    return i >= 0 && i < tokens.size() && tokens[i].IsWord(QLatin1String(word));
}

// #date# becomes its day number; True and False (not as a name after "." or before "(") become -1 and 0.
void rewriteLiterals(TSqlTokens& tokens)
{
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        TSqlToken& token = tokens[i];
        if (token.Kind == TKind::Date) {
            const auto value
                = TJetLiterals::ParseDateLiteral(QStringView(token.Text).mid(1, token.Text.size() - 2));
            if (!value)
                throw EqrDBException(TDBErrorText::InvalidDateLiteral(token.Text));
            token = {TKind::Number, TJetLiterals::FloatToSQL(*value)};
        } else if ((token.IsWord(QLatin1String("True")) || token.IsWord(QLatin1String("False")))
            && !symbolAt(tokens, previousSignificant(tokens, i), ".")
            && !symbolAt(tokens, nextSignificant(tokens, i), "(")) {
            token = {TKind::Number, TJetLiterals::BoolToSQL(token.IsWord(QLatin1String("True")))};
        }
    }
}

// SELECT [DISTINCT|ALL] TOP n ... becomes SELECT [DISTINCT|ALL] ... LIMIT n, the LIMIT closing the
// SELECT at its own parenthesis depth (so a sub-select keeps its own).
TSqlTokens rewriteTop(const TSqlTokens& tokens)
{
    struct TPendingLimit {
        int Depth;
        QString Count;
    };
    std::vector<TPendingLimit> pending;
    TSqlTokens out;
    out.reserve(tokens.size() + 2);
    const auto closeLimitsAt = [&](int depth) {
        while (!pending.empty() && pending.back().Depth == depth) {
            out.append({TKind::Space, QStringLiteral(" ")});
            out.append({TKind::Word, QStringLiteral("LIMIT")});
            out.append({TKind::Space, QStringLiteral(" ")});
            out.append({TKind::Number, pending.back().Count});
            pending.pop_back();
        }
    };

    int depth = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const TSqlToken& token = tokens[i];
        if (token.IsSymbol(QLatin1String("("))) {
            ++depth;
        } else if (token.IsSymbol(QLatin1String(")"))) {
            closeLimitsAt(depth);
            --depth;
        } else if (!pending.empty() && pending.back().Depth == depth
            && (token.IsWord(QLatin1String("UNION")) || token.IsWord(QLatin1String("EXCEPT"))
                || token.IsWord(QLatin1String("INTERSECT")))) {
            unsupported(QStringLiteral("TOP in a compound SELECT"));
        }
        out.append(token);
        if (!token.IsWord(QLatin1String("SELECT")))
            continue;
        qsizetype top = nextSignificant(tokens, i);
        if (wordAt(tokens, top, "DISTINCT") || wordAt(tokens, top, "ALL"))
            top = nextSignificant(tokens, top);
        if (!wordAt(tokens, top, "TOP"))
            continue;
        const qsizetype count = nextSignificant(tokens, top);
        if (count >= tokens.size() || tokens[count].Kind != TKind::Number)
            unsupported(QStringLiteral("TOP without a count"));
        if (wordAt(tokens, nextSignificant(tokens, count), "PERCENT"))
            unsupported(QStringLiteral("TOP n PERCENT"));
        // Keep DISTINCT or ALL, drop TOP n with the blank before it.
        for (qsizetype k = i + 1; k <= previousSignificant(tokens, top); ++k)
            out.append(tokens[k]);
        pending.push_back({depth, tokens[count].Text});
        i = count; // the blank after the count stays and separates SELECT from its columns
    }
    closeLimitsAt(depth);
    return out;
}

// Inserts AS before the alias in UPDATE T T1 SET and DELETE FROM T T1 WHERE.
void rewriteAlias(TSqlTokens& tokens)
{
    const qsizetype first = nextSignificant(tokens, -1);
    qsizetype table = -1;
    if (wordAt(tokens, first, "UPDATE")) {
        table = nextSignificant(tokens, first);
    } else if (wordAt(tokens, first, "DELETE")) {
        const qsizetype from = nextSignificant(tokens, first);
        if (wordAt(tokens, from, "FROM"))
            table = nextSignificant(tokens, from);
    }
    if (table < 0 || table >= tokens.size() || !tokens[table].IsName())
        return;
    const qsizetype alias = nextSignificant(tokens, table);
    if (alias >= tokens.size() || !tokens[alias].IsName())
        return;
    for (const char* keyword : {"SET", "WHERE", "AS"}) {
        if (tokens[alias].IsWord(QLatin1String(keyword)))
            return;
    }
    tokens.insert(alias, {TKind::Space, QStringLiteral(" ")});
    tokens.insert(alias, {TKind::Word, QStringLiteral("AS")});
}

// Whether the text holds nothing that the rewriting changes or refuses: no quote, bracket or date
// delimiter, and none of the words it looks at, not even inside a name. Generated statements with
// long key lists then go through without being split into tokens; one pass keeps them cheap.
bool passesUnchanged(const QString& sql)
{
    static const QLatin1StringView kWords[] = {QLatin1StringView("TRUE"), QLatin1StringView("FALSE"),
        QLatin1StringView("TOP"), QLatin1StringView("UPDATE"), QLatin1StringView("DELETE"),
        QLatin1StringView("CREATE"), QLatin1StringView("ALTER")};
    const QStringView text(sql);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\'':
        case '"':
        case '`':
        case '[':
        case '#':
            return false;
        default:
            break;
        }
        // Digits, blanks and commas, most of a key list, start no word.
        if (c.unicode() < 'A')
            continue;
        const char16_t folded = c.toCaseFolded().unicode();
        for (const QLatin1StringView word : kWords) {
            if (folded == QChar::toCaseFolded(char16_t(word.front().unicode()))
                && text.sliced(i).startsWith(word, Qt::CaseInsensitive))
                return false;
        }
    }
    return true;
}

} // namespace

TJetStatement TJetSqlRewriter::Rewrite(const QString& jetSql)
{
    if (passesUnchanged(jetSql))
        return {TJetStatement::TKind::Sql, jetSql, {}, {}};
    TSqlTokens tokens = TSqlTokenizer::Tokenize(jetSql);
    rewriteLiterals(tokens);
    if (TJetDdlRewriter::IsTableDdl(tokens))
        return TJetDdlRewriter::Rewrite(tokens);
    tokens = rewriteTop(tokens);
    rewriteAlias(tokens);
    TJetStatement statement;
    statement.Sql = TSqlTokenizer::Join(tokens);
    return statement;
}
