/*
 * Turns tokenized Jet table definitions into SQLite statements. Rewrite takes tokens that
 * IsTableDdl accepts and sends them down a CREATE or an ALTER path; both hand single columns to
 * rewriteColumn. The helpers share one convention: syntax is matched on the list of non-blank
 * token indexes that significant gives, while text is copied from the full token list with its
 * blanks. No state is kept between calls, and a definition that cannot be mapped ends in
 * unsupported, which raises.
 */
#include "JetDdlRewriter.h"

#include "DatabaseError.h"

#include <QSet>

namespace
{

using TKind = TSqlToken::TKind;

// Indexes of the tokens in [begin, end) that are not blanks.
QList<qsizetype> significant(const TSqlTokens& tokens, qsizetype begin, qsizetype end)
{
    QList<qsizetype> indexes;
    for (qsizetype i = begin; i < end; ++i) {
        if (tokens[i].Kind != TKind::Space)
            indexes.append(i);
    }
    return indexes;
}

// Copies the source text of [begin, end) with its inner blanks; those at both ends go, so callers
// add their own separators.
QString joined(const TSqlTokens& tokens, qsizetype begin, qsizetype end)
{
    QString text;
    for (qsizetype i = begin; i < end; ++i)
        text += tokens[i].Text;
    return text.trimmed();
}

QString unquoted(const TSqlToken& token)
{
    if (token.Kind == TKind::QuotedIdentifier)
        return token.Text.mid(1, token.Text.size() - 2);
    return token.Text;
}

// Unquoted, upper-case name for comparing identifiers.
QString nameKey(const TSqlToken& token)
{
    return unquoted(token).toUpper();
}

[[noreturn]] void unsupported(const QString& what)
{
    throw EqrDBException(TDBErrorText::UnsupportedTableDefinition(what));
}

// Index of the ")" matching the "(" at open.
qsizetype matchingParen(const TSqlTokens& tokens, qsizetype open)
{
    // The token at open raises depth to 1, so in "(a (b) c)" the first ")" brings it from 2 back
    // to 1 and the last one to 0.
    int depth = 0;
    for (qsizetype i = open; i < tokens.size(); ++i) {
        if (tokens[i].IsSymbol(QLatin1String("(")))
            ++depth;
        else if (tokens[i].IsSymbol(QLatin1String(")")) && --depth == 0)
            return i;
    }
    unsupported(QStringLiteral("unbalanced parentheses"));
}

// Pieces of a parenthesised list [open + 1, close) separated by commas at the top level.
QList<std::pair<qsizetype, qsizetype>> splitList(const TSqlTokens& tokens, qsizetype open, qsizetype close)
{
    QList<std::pair<qsizetype, qsizetype>> parts;
    // Commas inside nested parentheses do not split: "(A INT, PRIMARY KEY (A, B))" gives two
    // parts, not three.
    int depth = 0;
    qsizetype start = open + 1;
    for (qsizetype i = open + 1; i < close; ++i) {
        if (tokens[i].IsSymbol(QLatin1String("(")))
            ++depth;
        else if (tokens[i].IsSymbol(QLatin1String(")")))
            --depth;
        else if (depth == 0 && tokens[i].IsSymbol(QLatin1String(","))) {
            parts.append({start, i});
            start = i + 1;
        }
    }
    // The last part has no comma after it. An empty list or a trailing comma thus gives a blank
    // part, which rewriteCreateTable refuses.
    parts.append({start, close});
    return parts;
}

bool isTableConstraint(const TSqlToken& first)
{
    for (const char* word : {"CONSTRAINT", "PRIMARY", "UNIQUE", "FOREIGN", "CHECK"}) {
        if (first.IsWord(QLatin1String(word)))
            return true;
    }
    return false;
}

// The column names of a table-level PRIMARY KEY (...), when [begin, end) is one.
QSet<QString> primaryKeyColumns(const TSqlTokens& tokens, qsizetype begin, qsizetype end)
{
    QSet<QString> names;
    const QList<qsizetype> sig = significant(tokens, begin, end);
    // The PRIMARY KEY pair is searched for, since "CONSTRAINT name" may stand before it. Names are
    // gathered behind KEY only, so the constraint's own name is not taken for a column. Other
    // constraints give an empty set.
    for (qsizetype k = 0; k + 1 < sig.size(); ++k) {
        if (!tokens[sig[k]].IsWord(QLatin1String("PRIMARY"))
            || !tokens[sig[k + 1]].IsWord(QLatin1String("KEY")))
            continue;
        for (qsizetype j = k + 2; j < sig.size(); ++j) {
            if (tokens[sig[j]].IsName())
                names.insert(nameKey(tokens[sig[j]]));
        }
        break;
    }
    return names;
}

// What a column definition already states after its type. NotNull, Default and Collate keep
// rewriteColumn from adding a clause twice; PrimaryKey makes it add the NOT NULL that goes with a
// key.
struct TColumnConstraints {
    bool NotNull = false;
    bool Default = false;
    bool PrimaryKey = false;
    bool Collate = false;
};

// from is an index into sig, not into tokens. NOT counts only with NULL right after it, since the
// word can also stand in an expression.
TColumnConstraints scanConstraints(const TSqlTokens& tokens, const QList<qsizetype>& sig, qsizetype from)
{
    TColumnConstraints found;
    for (qsizetype k = from; k < sig.size(); ++k) {
        const TSqlToken& token = tokens[sig[k]];
        if (token.IsWord(QLatin1String("NOT")) && k + 1 < sig.size()
            && tokens[sig[k + 1]].IsWord(QLatin1String("NULL")))
            found.NotNull = true;
        else if (token.IsWord(QLatin1String("DEFAULT")))
            found.Default = true;
        else if (token.IsWord(QLatin1String("PRIMARY")))
            found.PrimaryKey = true;
        else if (token.IsWord(QLatin1String("COLLATE")))
            found.Collate = true;
    }
    return found;
}

// "name TYPE[(n)] constraints..." in SQLite form.
QString rewriteColumn(const TSqlTokens& tokens, qsizetype begin, qsizetype end, const QSet<QString>& tableKey)
{
    const QList<qsizetype> sig = significant(tokens, begin, end);
    if (sig.size() < 2 || !tokens[sig[0]].IsName() || tokens[sig[1]].Kind != TKind::Word)
        unsupported(joined(tokens, begin, end));
    const QString typeName = tokens[sig[1]].Text.toUpper();
    qsizetype next = 2; // index into sig of the first token after the type
    QString size;
    if (next < sig.size() && tokens[sig[next]].IsSymbol(QLatin1String("("))) {
        // Moves next from the "(" past its matching ")": for "Name VARCHAR(50) NOT NULL" it goes
        // from 2 to 5, the place of NOT in sig.
        const qsizetype close = matchingParen(tokens, sig[next]);
        size = joined(tokens, sig[next], close + 1);
        while (next < sig.size() && sig[next] <= close)
            ++next;
    }
    const TColumnConstraints constraints = scanConstraints(tokens, sig, next);
    const QString collate
        = constraints.Collate ? QString() : QStringLiteral(" COLLATE ") + QLatin1String(kJetTextCollation);

    // Only VARCHAR may carry a size: the second branch refuses one on other types, and a VARCHAR
    // without one falls through to the last branch and is refused too. SQLite derives the affinity
    // from the words of the type; DATETIME alone would be NUMERIC, which stores a whole day number
    // as an integer.
    QString declaration;
    if (typeName == QLatin1String("VARCHAR") && !size.isEmpty())
        declaration = typeName + size + collate;
    else if (!size.isEmpty())
        unsupported(joined(tokens, begin, end));
    else if (typeName == QLatin1String("INT") || typeName == QLatin1String("SMALLINT")
        || typeName == QLatin1String("TINYINT") || typeName == QLatin1String("FLOAT"))
        declaration = typeName;
    else if (typeName == QLatin1String("DATETIME"))
        declaration = QStringLiteral("DATETIME REAL");
    else if (typeName == QLatin1String("MEMO"))
        declaration = QStringLiteral("MEMO TEXT") + collate;
    else if (typeName == QLatin1String("IMAGE"))
        declaration = QStringLiteral("IMAGE BLOB");
    else if (typeName == QLatin1String("YESNO"))
        declaration = typeName + (constraints.Default ? QString() : QStringLiteral(" DEFAULT 0"));
    else
        unsupported(QStringLiteral("column type %1").arg(tokens[sig[1]].Text));

    // SQLite accepts NULL in ordinary primary key columns, so NOT NULL has to be spelled out. For
    // YESNO the default of 0 goes with it, as SQLite adds a NOT NULL column to an existing table
    // only with a default that is not NULL.
    const bool needsNotNull = typeName == QLatin1String("YESNO") || constraints.PrimaryKey
        || tableKey.contains(nameKey(tokens[sig[0]]));
    if (needsNotNull && !constraints.NotNull)
        declaration += QStringLiteral(" NOT NULL");

    // The constraints follow in their original wording, which is why those found above are not
    // added again: "Name VARCHAR(50) NOT NULL" becomes "Name VARCHAR(50) COLLATE JETTEXT NOT
    // NULL".
    QString column = tokens[sig[0]].Text + QLatin1Char(' ') + declaration;
    if (next < sig.size())
        column += QLatin1Char(' ') + joined(tokens, sig[next], end);
    return column;
}

TJetStatement rewriteCreateTable(const TSqlTokens& tokens, const QList<qsizetype>& sig)
{
    // CREATE TABLE name ( ... )
    if (sig.size() < 5 || !tokens[sig[3]].IsSymbol(QLatin1String("(")))
        unsupported(TSqlTokenizer::Join(tokens));
    const qsizetype open = sig[3];
    const qsizetype close = matchingParen(tokens, open);
    const auto parts = splitList(tokens, open, close);

    // Two passes, because a table-level PRIMARY KEY may stand behind the columns it names, yet
    // rewriteColumn must know them. This pass also refuses blank parts, on which first() in the
    // next one relies.
    QSet<QString> tableKey;
    for (const auto& [begin, end] : parts) {
        const QList<qsizetype> partSig = significant(tokens, begin, end);
        if (partSig.isEmpty())
            unsupported(TSqlTokenizer::Join(tokens));
        if (isTableConstraint(tokens[partSig[0]]))
            tableKey.unite(primaryKeyColumns(tokens, begin, end));
    }

    QStringList elements;
    for (const auto& [begin, end] : parts) {
        const bool constraint = isTableConstraint(tokens[significant(tokens, begin, end).first()]);
        elements.append(
            constraint ? joined(tokens, begin, end) : rewriteColumn(tokens, begin, end, tableKey));
    }
    TJetStatement statement;
    statement.Sql = joined(tokens, 0, open) + QStringLiteral(" (") + elements.join(QStringLiteral(", "))
        + QLatin1Char(')') + joined(tokens, close + 1, tokens.size());
    return statement;
}

TJetStatement rewriteAlterTable(const TSqlTokens& tokens, const QList<qsizetype>& sig)
{
    // ALTER TABLE name ADD [COLUMN] column | ADD [CONSTRAINT name] FOREIGN KEY ...
    TJetStatement statement;
    // Forms without ADD, and those too short to add anything, go through as written.
    if (sig.size() < 5 || !tokens[sig[3]].IsWord(QLatin1String("ADD"))) {
        statement.Sql = TSqlTokenizer::Join(tokens);
        return statement;
    }
    const TSqlToken& table = tokens[sig[2]];
    qsizetype next = 4;
    const TSqlToken& what = tokens[sig[next]];
    if (what.IsWord(QLatin1String("CONSTRAINT")) || isTableConstraint(what)) {
        // A named constraint has its kind two places on: CONSTRAINT at 4, the name at 5, FOREIGN
        // at 6.
        const qsizetype kindAt = what.IsWord(QLatin1String("CONSTRAINT")) ? next + 2 : next;
        if (kindAt >= sig.size() || !tokens[sig[kindAt]].IsWord(QLatin1String("FOREIGN")))
            unsupported(TSqlTokenizer::Join(tokens));
        // SQLite's ALTER TABLE cannot add a foreign key, so Sql is not set here; the rebuild gets
        // the bare table name and the constraint's text instead.
        statement.Kind = TJetStatement::TKind::AddForeignKey;
        statement.TableName = unquoted(table);
        statement.Constraint = joined(tokens, sig[next], tokens.size());
        return statement;
    }
    if (what.IsWord(QLatin1String("COLUMN")))
        ++next;
    if (next >= sig.size())
        unsupported(TSqlTokenizer::Join(tokens));
    // COLUMN is written whether or not it was given: "ALTER TABLE T ADD N INT" becomes "ALTER
    // TABLE T ADD COLUMN N INT". The key set is empty, as a single column brings no table-level
    // key.
    statement.Sql = joined(tokens, 0, sig[3]) + QStringLiteral(" ADD COLUMN ")
        + rewriteColumn(tokens, sig[next], tokens.size(), {});
    return statement;
}

} // namespace

bool TJetDdlRewriter::IsTableDdl(const TSqlTokens& tokens)
{
    const QList<qsizetype> sig = significant(tokens, 0, tokens.size());
    return sig.size() >= 2
        && (tokens[sig[0]].IsWord(QLatin1String("CREATE")) || tokens[sig[0]].IsWord(QLatin1String("ALTER")))
        && tokens[sig[1]].IsWord(QLatin1String("TABLE"));
}

TJetStatement TJetDdlRewriter::Rewrite(const TSqlTokens& tokens)
{
    const QList<qsizetype> sig = significant(tokens, 0, tokens.size());
    // A precondition for the caller: below, whatever is not CREATE is taken for ALTER.
    QR_ASSERT(IsTableDdl(tokens));
    if (sig.size() < 3 || !tokens[sig[2]].IsName())
        unsupported(TSqlTokenizer::Join(tokens));
    if (tokens[sig[0]].IsWord(QLatin1String("CREATE")))
        return rewriteCreateTable(tokens, sig);
    return rewriteAlterTable(tokens, sig);
}
