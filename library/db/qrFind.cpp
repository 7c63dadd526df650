/*
 * Builds the WHERE text of a find and the choice lists a find panel offers for it. A composite
 * owns its conditions and asks each for its text only when its own is wanted; text and date
 * conditions take quoting, wildcards and date literals from the connection, which they hold by
 * reference and which must therefore outlive them. The choice lists pair a caption with a number,
 * and the kinds' numbers double as positions in the caption lists.
 */
#include "qrFind.h"

#include "Exception.h"
#include "qrDB.h"
#include "qrMultiLang.h"
#include "qrUtils.h"

namespace
{

// The order is that of TFindTextKind, since a caption's position is taken as its kind: StartsWith
// is 2, so its caption comes third.
QStringList textConditionKindNames()
{
    const TqrRSStore* messages = TqrRSStore::GetInstance();
    return {messages->GetConditionName_Any(), messages->GetConditionName_Contains(),
        messages->GetConditionName_StartsWith(), messages->GetConditionName_Equals()};
}

// The order is that of TFindDateKind, from Any at 0 to EqualTo at 5; a caption moved here would
// select another comparison.
QStringList dateConditionKindNames()
{
    const TqrRSStore* messages = TqrRSStore::GetInstance();
    return {messages->GetConditionName_Any(), messages->GetConditionName_EarlierThan(),
        messages->GetConditionName_EarlierThanOrEquals(), messages->GetConditionName_LaterThan(),
        messages->GetConditionName_LaterThanOrEquals(), messages->GetConditionName_EqualTo()};
}

void fillKinds(const QStringList& names, TFindChoiceList& choices)
{
    choices.clear();
    for (int kind = 0; kind < names.size(); ++kind)
        choices.append({names.at(kind), kind});
}

QString nameOfKind(const QStringList& names, int kind)
{
    QR_ASSERT(kind >= 0 && kind < names.size());
    return names.at(kind);
}

int indexOfValue(const TFindChoiceList& choices, int value)
{
    for (int i = 0; i < choices.size(); ++i) {
        if (choices.at(i).second == value)
            return i;
    }
    return -1;
}

int valueAt(const TFindChoiceList& choices, int index)
{
    QR_ASSERT(index >= 0 && index < choices.size());
    return choices.at(index).second;
}

} // namespace

// ---- conditions

TSimpleFindCondition::TSimpleFindCondition(QString text)
    : text_(std::move(text))
{
}

TFindTextCondition::TFindTextCondition(
    const TqrConnectionBase& connection, QStringList fieldNames, TFindTextKind kind, QString text)
    : connection_(connection)
    , fieldNames_(std::move(fieldNames))
    , kind_(kind)
    , text_(std::move(text))
{
    // Without columns the text would be empty, and a composite of several conditions would contain
    // "()".
    QR_ASSERT(!fieldNames_.isEmpty());
}

QString TFindTextCondition::GetConditionText() const
{
    QStringList conditions;
    for (const QString& fieldName : fieldNames_)
        conditions.append(ColumnCondition(fieldName));
    // The list gets no parentheses of its own, so whoever joins it with AND must add them, as
    // TFindConditionComposite does.
    return conditions.join(QStringLiteral(" OR "));
}

QString TFindTextCondition::ColumnCondition(const QString& fieldName) const
{
    const QString anyChars = connection_.GetAnyCharsWildcard();
    // Only the user's text is escaped; the wildcards added below stay outside it and keep their
    // meaning. Equals takes the unescaped text, because "=" knows no wildcards.
    const QString escaped = connection_.EscapeLikePattern(text_, TLikeEscapeStyle::Bracketed);
    switch (kind_) {
    case TFindTextKind::Contains:
        return fieldName + QStringLiteral(" LIKE ") + connection_.StrToSQL(anyChars + escaped + anyChars);
    case TFindTextKind::StartsWith:
        return fieldName + QStringLiteral(" LIKE ") + connection_.StrToSQL(escaped + anyChars);
    case TFindTextKind::Equals:
        return fieldName + QStringLiteral(" = ") + connection_.StrToSQL(text_);
    default:
        throw EAssertionFailed("text comparison kind 1, 2 or 3", __FILE__, __LINE__);
    }
}

TFindDateCondition::TFindDateCondition(
    const TqrConnectionBase& connection, QStringList fieldNames, TFindDateKind kind, TDateTime date)
    : connection_(connection)
    , fieldNames_(std::move(fieldNames))
    , kind_(kind)
    , date_(date)
{
    QR_ASSERT(!fieldNames_.isEmpty());
    // A time part would shift both bounds: with noon given, the "day" would run from noon to noon.
    QR_ASSERT(TMathUtils::SameValue(TDateUtils::TimeOf(date_), 0));
}

QString TFindDateCondition::GetConditionText() const
{
    QStringList conditions;
    for (const QString& fieldName : fieldNames_)
        conditions.append(ColumnCondition(fieldName));
    return conditions.join(QStringLiteral(" OR "));
}

QString TFindDateCondition::ColumnCondition(const QString& fieldName) const
{
    const QString dayStart = connection_.DateTimeToSQL(date_);
    // Comparing with the starts of two days makes the time of day irrelevant. For 5 March the
    // bounds are 5 March 0:00 and 6 March 0:00: a row of 5 March 14:30 lies below the second, so
    // it meets EarlierThanOrEqualTo and EqualTo but not LaterThan.
    const QString nextDayStart = connection_.DateTimeToSQL(date_ + 1);
    switch (kind_) {
    case TFindDateKind::EarlierThan:
        return fieldName + QStringLiteral(" < ") + dayStart;
    case TFindDateKind::EarlierThanOrEqualTo:
        return fieldName + QStringLiteral(" < ") + nextDayStart;
    case TFindDateKind::LaterThan:
        return fieldName + QStringLiteral(" >= ") + nextDayStart;
    case TFindDateKind::LaterThanOrEqualTo:
        return fieldName + QStringLiteral(" >= ") + dayStart;
    case TFindDateKind::EqualTo:
        // AND binds tighter than OR in SQL, so this pair stays together when GetConditionText
        // joins several columns with OR.
        return TFindUtils::CombineConditions(TFindCombination::And,
            fieldName + QStringLiteral(" >= ") + dayStart, fieldName + QStringLiteral(" < ") + nextDayStart);
    default:
        throw EAssertionFailed("date comparison kind 1 to 5", __FILE__, __LINE__);
    }
}

TFindConditionComposite::TFindConditionComposite(
    const TqrConnectionBase& connection, TFindCombination combination)
    : connection_(connection)
    , combination_(combination)
{
    QR_ASSERT(combination_ == TFindCombination::And || combination_ == TFindCombination::Or);
}

QString TFindConditionComposite::GetConditionText() const
{
    if (conditions_.empty())
        return {};
    if (conditions_.size() == 1)
        return conditions_.front()->GetConditionText();
    // Each part is wrapped because it may hold an OR itself: a text condition on columns A and B
    // joined with one on C must read (A or B) and C.
    const QString joint
        = combination_ == TFindCombination::And ? QStringLiteral(" AND ") : QStringLiteral(" OR ");
    QString text = QLatin1Char('(') + conditions_.front()->GetConditionText() + QLatin1Char(')');
    for (size_t i = 1; i < conditions_.size(); ++i)
        text += joint + QLatin1Char('(') + conditions_[i]->GetConditionText() + QLatin1Char(')');
    return text;
}

// The text enters the condition as it is, neither quoted nor escaped, so it must already be valid
// SQL.
void TFindConditionComposite::AddSimple(const QString& text)
{
    conditions_.push_back(std::make_unique<TSimpleFindCondition>(text));
}

void TFindConditionComposite::AddText(const QStringList& fieldNames, TFindTextKind kind, const QString& text)
{
    conditions_.push_back(std::make_unique<TFindTextCondition>(connection_, fieldNames, kind, text));
}

void TFindConditionComposite::AddDate(const QStringList& fieldNames, TFindDateKind kind, TDateTime date)
{
    conditions_.push_back(std::make_unique<TFindDateCondition>(connection_, fieldNames, kind, date));
}

// ---- TFindUtils

QString TFindUtils::CombineConditions(TFindCombination combination, const QString& a, const QString& b)
{
    switch (combination) {
    case TFindCombination::And:
        // One arg call with both strings replaces the markers in a single pass. Chained calls
        // would also replace a "%1" inside a, which a LIKE pattern for text beginning with 1 can
        // contain.
        return QStringLiteral("(%1) AND (%2)").arg(a, b);
    case TFindCombination::Or:
        return QStringLiteral("(%1) OR (%2)").arg(a, b);
    default:
        throw EAssertionFailed("combination kind 0 or 1", __FILE__, __LINE__);
    }
}

// The number stored is the position in infos, so infos must keep its order for as long as the
// choices are used.
void TFindUtils::FillFieldList(const TFindFieldInfoDynArray& infos, TFindChoiceList& choices)
{
    choices.clear();
    for (int i = 0; i < infos.size(); ++i)
        choices.append({infos.at(i).DisplayName, i});
}

void TFindUtils::FillTextConditionKinds(TFindChoiceList& choices)
{
    fillKinds(textConditionKindNames(), choices);
}

void TFindUtils::FillDateConditionKinds(TFindChoiceList& choices)
{
    fillKinds(dateConditionKindNames(), choices);
}

QString TFindUtils::GetTextConditionKindName(TFindTextKind kind)
{
    return nameOfKind(textConditionKindNames(), static_cast<int>(kind));
}

QString TFindUtils::GetDateConditionKindName(TFindDateKind kind)
{
    return nameOfKind(dateConditionKindNames(), static_cast<int>(kind));
}

int TFindUtils::IndexOfTextConditionKind(const TFindChoiceList& choices, TFindTextKind kind)
{
    return indexOfValue(choices, static_cast<int>(kind));
}

int TFindUtils::IndexOfDateConditionKind(const TFindChoiceList& choices, TFindDateKind kind)
{
    return indexOfValue(choices, static_cast<int>(kind));
}

int TFindUtils::GetFieldInfoIndex(const TFindChoiceList& choices, int index)
{
    return valueAt(choices, index);
}

// Gives a text kind only for a list filled by FillTextConditionKinds: the cast checks nothing, and
// a date list's 4 or 5 lies outside TFindTextKind.
TFindTextKind TFindUtils::GetTextConditionKind(const TFindChoiceList& choices, int index)
{
    return static_cast<TFindTextKind>(valueAt(choices, index));
}

TFindDateKind TFindUtils::GetDateConditionKind(const TFindChoiceList& choices, int index)
{
    return static_cast<TFindDateKind>(valueAt(choices, index));
}

void TFindUtils::AddFieldInfo(
    TFindFieldInfoDynArray& infos, const QString& displayName, const QString& fieldName)
{
    infos.append({displayName, {fieldName}});
}
