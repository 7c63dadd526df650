/*
 * Builds the two halves of a search's WHERE condition as SQL text and leaves running it to the
 * caller. One function turns the text and date input into a condition through
 * TFindConditionComposite, adding extra matches for abbreviation columns. The other keeps out
 * records in the recycle bin and, on request, those outside the given groups. Both work from their
 * arguments alone, so neither depends on the other having been called.
 */
#include "search/AdvancedFindCondition.h"

#include "qrDB.h"
#include "qrFormat.h"
#include "qrUtils.h"

namespace
{

// Abbreviation columns hold their entries between semicolons.
QString AbbrAlternatives(
    const TqrConnectionBase& connection, const TAdvancedFindConditionInput& input, const QString& text)
{
    if (input.TextKind != TFindTextKind::StartsWith && input.TextKind != TFindTextKind::Equals)
        return {};
    const QString anyChars = connection.GetAnyCharsWildcard();
    const QString escaped = connection.EscapeLikePattern(text, TLikeEscapeStyle::Bracketed);
    // Where the wildcard is %, the text "ab" gives "%;ab%" for starts with and "%;ab;%" for
    // equals. The leading semicolon ties the match to the start of an entry, the trailing one to
    // its end.
    const QString pattern = input.TextKind == TFindTextKind::StartsWith
        ? anyChars + QLatin1Char(';') + escaped + anyChars
        : anyChars + QLatin1Char(';') + escaped + QLatin1Char(';') + anyChars;
    QStringList alternatives;
    for (const QString& field : input.TextFieldNames) {
        if (input.AbbrFieldNames.contains(field, Qt::CaseInsensitive))
            alternatives.append(Format(QStringLiteral("%s LIKE %s"), {field, connection.StrToSQL(pattern)}));
    }
    return alternatives.join(QStringLiteral(" OR "));
}

} // namespace

QString BuildAdvancedFindCondition(
    const TqrConnectionBase& connection, const TAdvancedFindConditionInput& input)
{
    TFindConditionComposite composite(connection, input.Combination);
    const QString text = input.Text.trimmed();
    if (input.TextKind != TFindTextKind::Any && !text.isEmpty() && !input.TextFieldNames.isEmpty()) {
        QString member
            = TFindTextCondition(connection, input.TextFieldNames, input.TextKind, text).GetConditionText();
        const QString alternatives = AbbrAlternatives(connection, input, text);
        if (!alternatives.isEmpty())
            member += QStringLiteral(" OR ") + alternatives;
        composite.AddSimple(member);
    }
    if (input.DateKind != TFindDateKind::Any && !input.DateEmpty && !input.DateFieldNames.isEmpty())
        composite.AddDate(input.DateFieldNames, input.DateKind, input.Date);
    return composite.GetConditionText();
}

QString BuildAdvancedFindFoldersCondition(const TqrConnectionBase& connection, bool anyFolder,
    const QList<int>& folderIDs, int infoTypeID, const QString& tableName, const QString& idFieldName)
{
    const QString notDeleted = QStringLiteral("C_DeletedFlag=") + connection.BoolToSQL(false);
    if (anyFolder)
        return notDeleted;
    // No row satisfies this condition. An empty list must not reach the text below, where it would
    // leave "IN ()", which standard SQL does not accept.
    if (folderIDs.isEmpty())
        return QStringLiteral("1<>1");
    return notDeleted + QStringLiteral(" AND ")
        + Format(QStringLiteral("EXISTS (SELECT C_FolderID FROM T_InfoFolder WHERE C_InfoTypeID = %0:d AND "
                                "C_InfoID = %1:s.%2:s AND C_FolderID IN (%3:s))"),
            {infoTypeID, tableName, idFieldName, TStrUtils::JoinIntegers(folderIDs, QStringLiteral(","))});
}
