/*
 * Holds the database-neutral part of data access: copying rows between data sets by field name,
 * describing a sort order as SQL, and the common base of connections. The connection base turns
 * values into SQL literals, sends a query to the opening method of its kind and keeps the empty
 * data sets that describe table structures. That structure cache is filled on demand, used for new
 * rows and field lists, and emptied on both Connect and Disconnect, so nothing taken from it may
 * be held across those calls.
 */
#include "qrDB.h"

#include "FieldValue.h"
#include "JetLiterals.h"
#include "SqlTokenizer.h"

#include <QDateTime>
#include <QStringList>

#include <limits>
#include <vector>

// ---- TDataSetSource

TDataSetSource::TDataSetSource(std::unique_ptr<TDataSet> dataSet)
    : dataSet_(std::move(dataSet))
{
    // Tests the member, since the parameter has been moved from by now.
    QR_ASSERT(dataSet_);
}

IDataSetSourcePtr TDataSetSource::Create(std::unique_ptr<TDataSet> dataSet)
{
    return std::make_shared<TDataSetSource>(std::move(dataSet));
}

// ---- TDataSetUtils

namespace
{

// The field of source of each field's name of dest (-1 for none), made once for a pair of field builds: many
// rows are copied between the same two data sets, and looking each name up again cost more than the copy.
const std::vector<int>& NamesakesOf(const TFields& source, const TFields& dest)
{
    struct TPairing {
        quint64 Source = 0;
        quint64 Dest = 0;
        std::vector<int> Columns;
    };
    // Each thread remembers one pairing only, so the returned reference holds good until the next
    // call on the same thread, which may refill it.
    thread_local TPairing last;
    // A build number of 0 is not accepted as a match, so such fields are looked up again on every
    // call.
    if (last.Source != source.BuildNumber() || last.Dest != dest.BuildNumber() || source.BuildNumber() == 0
        || dest.BuildNumber() == 0) {
        last.Source = source.BuildNumber();
        last.Dest = dest.BuildNumber();
        // Starts with -1 throughout, so only names found need an entry. With source fields ID,
        // Name and dest fields Name, Note the result is 1, -1.
        last.Columns.assign(static_cast<size_t>(dest.Count()), -1);
        for (int i = 0; i < dest.Count(); ++i) {
            if (const TField* from = source.FindField(dest[i]->FieldName()))
                last.Columns[static_cast<size_t>(i)] = from->Index();
        }
    }
    return last.Columns;
}

} // namespace

void TDataSetUtils::CopyFieldValues(const TDataSet& source, TDataSet& dest)
{
    const TFields& fields = dest.Fields();
    const TFields& sourceFields = source.Fields();
    // A copy: setting a value runs handlers that may copy other rows meanwhile.
    const std::vector<int> namesakes = NamesakesOf(sourceFields, fields);
    for (int i = 0; i < fields.Count(); ++i) {
        TField& field = *fields[i];
        const int column = namesakes[static_cast<size_t>(i)];
        if (column < 0)
            continue;
        const TField* from = sourceFields[column];
        // Only a real difference touches the field, so equal values do not set off its handlers.
        if (from->IsNull()) {
            // Null on both sides is equal: it is left.
            if (!field.IsNull())
                field.Clear();
        } else if (field.IsNull() || field.Value() != from->Value())
            field.SetValue(from->Value());
    }
}

void TDataSetUtils::CopyFieldValues(const IDataSetSource& source, IDataSetSource& dest)
{
    CopyFieldValues(source.GetDataSet(), dest.GetDataSet());
}

// Refreshes the fields not edited in dest and keeps the edited ones. With an old value of 5, a
// current 5 takes over the source's 9, while a current 7 stays 7.
void TDataSetUtils::CopyUnchangedFieldValues(const TDataSet& source, TDataSet& dest)
{
    const TFields& fields = dest.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        TField& field = *fields[i];
        const QVariant value = field.Value();
        const QVariant oldValue = field.OldValue();
        // The types are compared too because QVariant treats numbers of different types, such as
        // integer 1 and double 1.0, as equal.
        const bool unchanged = value.typeId() == oldValue.typeId() && value == oldValue;
        if (!unchanged)
            continue;
        // The result is used without a test, so source must have a field for each unedited field
        // of dest, whereas CopyFieldValues passes over names it does not find.
        const QVariant sourceValue = source.FieldByName(field.FieldName())->Value();
        if (sourceValue != value)
            field.SetValue(sourceValue);
    }
}

// ---- TFieldSortInfo and TDataSetSortInfo

TFieldSortInfo::TFieldSortInfo(QString fieldName, TSortDirection direction)
    : fieldName_(std::move(fieldName))
    , sortDirection_(direction)
{
}

void TFieldSortInfo::SetSortDirectionNumber(int value)
{
    // A number that is neither direction becomes sdNone, so no undeclared value gets into the
    // enumeration.
    sortDirection_
        = value == sdAscending || value == sdDescending ? static_cast<TSortDirection>(value) : sdNone;
}

TDataSetSortInfo::TDataSetSortInfo() = default;

TDataSetSortInfo::~TDataSetSortInfo() = default;

void TDataSetSortInfo::AddField(const QString& fieldName, TSortDirection direction)
{
    items_.push_back(std::make_unique<TFieldSortInfo>(fieldName, direction));
}

TFieldSortInfo* TDataSetSortInfo::AddNew()
{
    items_.push_back(std::make_unique<TFieldSortInfo>());
    // The list keeps ownership. The pointer survives further additions, because only the
    // unique_ptr moves when the vector grows, and ends with Clear.
    return items_.back().get();
}

void TDataSetSortInfo::Clear()
{
    items_.clear();
}

int TDataSetSortInfo::Count() const
{
    return static_cast<int>(items_.size());
}

TFieldSortInfo* TDataSetSortInfo::Item(int index) const
{
    // GetFieldName and GetSortDirection come through here, so this one test covers them as well.
    if (index < 0 || index >= Count())
        throw EListError::IndexOutOfBounds(index);
    return items_[static_cast<size_t>(index)].get();
}

QString TDataSetSortInfo::GetFieldName(int index) const
{
    return Item(index)->FieldName();
}

TSortDirection TDataSetSortInfo::GetSortDirection(int index) const
{
    return Item(index)->SortDirection();
}

// Gives " ORDER BY Name,Date DESC" for Name ascending and Date descending. The leading space lets
// the clause be appended directly to a statement, and sdNone reads like ascending because only
// descending adds a word.
QString TDataSetSortInfo::GetOrderByClause() const
{
    if (items_.empty())
        return {};
    QString clause = QStringLiteral(" ORDER BY");
    for (size_t i = 0; i < items_.size(); ++i) {
        clause += (i == 0 ? QLatin1Char(' ') : QLatin1Char(',')) + items_[i]->FieldName();
        if (items_[i]->SortDirection() == sdDescending)
            clause += QStringLiteral(" DESC");
    }
    return clause;
}

// Copies tokens up to the first ORDER BY outside parentheses, drops everything from there on and
// appends the new clause. In "SELECT * FROM (SELECT A FROM T ORDER BY A) ORDER BY B" the inner
// ordering is at depth 1 and stays, and only "ORDER BY B" is replaced. An empty clause thus
// removes the ordering.
QString TDataSetSortInfo::ReplaceOrderBy(const QString& sql, const QString& orderByClause)
{
    const TSqlTokens tokens = TSqlTokenizer::Tokenize(sql);
    int depth = 0;
    QString kept;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const TSqlToken& token = tokens[i];
        if (token.IsSymbol(QLatin1String("(")))
            ++depth;
        else if (token.IsSymbol(QLatin1String(")")))
            --depth;
        else if (depth == 0 && token.IsWord(QLatin1String("ORDER"))) {
            // ORDER counts only when BY follows after nothing but space tokens; otherwise it is
            // copied like other text.
            qsizetype next = i + 1;
            while (next < tokens.size() && tokens[next].Kind == TSqlToken::TKind::Space)
                ++next;
            if (next < tokens.size() && tokens[next].IsWord(QLatin1String("BY")))
                return kept + orderByClause;
        }
        kept += token.Text;
    }
    return kept + orderByClause;
}

QString TDataSetSortInfo::StripOrderBy(const QString& clause)
{
    // Works on a copy because remove changes the string itself. " ORDER BY Name,Date DESC" becomes
    // "Name,Date DESC"; the two words must be one space apart to be found.
    return QString(clause).remove(QStringLiteral("ORDER BY"), Qt::CaseInsensitive).trimmed();
}

// ---- TqrConnectionBase

TqrConnectionBase::TqrConnectionBase()
    : structureCache_(TqrHashStrObjMap<TDataSet>::Create(true, false))
{
}

TqrConnectionBase::~TqrConnectionBase() = default;

QString TqrConnectionBase::IntToSQL(int value) const
{
    return TJetLiterals::IntToSQL(value);
}

QString TqrConnectionBase::Int64ToSQL(qint64 value) const
{
    return TJetLiterals::IntToSQL(value);
}

QString TqrConnectionBase::FloatToSQL(double value) const
{
    return TJetLiterals::FloatToSQL(value);
}

QString TqrConnectionBase::CurrToSQL(double value) const
{
    return TJetLiterals::FloatToSQL(value);
}

QString TqrConnectionBase::BoolToSQL(bool value) const
{
    return TJetLiterals::BoolToSQL(value);
}

QString TqrConnectionBase::StrToSQL(const QString& value) const
{
    return TJetLiterals::StrToSQL(value);
}

QString TqrConnectionBase::WideStrToSQL(const QString& value) const
{
    return StrToSQL(value); // text is Unicode throughout: nothing to convert
}

QString TqrConnectionBase::GetAnyCharsWildcard() const
{
    return QStringLiteral("%");
}

QString TqrConnectionBase::GetOneCharWildcard() const
{
    return QStringLiteral("_");
}

QString TqrConnectionBase::EscapeLikePattern(const QString& pattern, TLikeEscapeStyle style) const
{
    // Refuses a number cast to the enumeration, which would otherwise pass for the doubled style.
    QR_ASSERT(style == TLikeEscapeStyle::Doubled || style == TLikeEscapeStyle::Bracketed);
    const bool bracketed = style == TLikeEscapeStyle::Bracketed;
    const QString anyChars = GetAnyCharsWildcard();
    const QString oneChar = GetOneCharWildcard();
    // With % and _ as wildcards, "50%_[a]*" becomes "50[%][_][[]a][*]" in the bracket style and
    // "50%%__[a]**" in the doubled one.
    const auto escaped = [bracketed](const QString& wildcard) {
        return bracketed ? QLatin1Char('[') + wildcard + QLatin1Char(']') : wildcard + wildcard;
    };
    // In the bracket style "[" opens a set, so it is bracketed first, before the brackets added below.
    QString result = bracketed ? QString(pattern).replace(QLatin1Char('['), QStringLiteral("[[]")) : pattern;
    result.replace(anyChars, escaped(anyChars));
    result.replace(oneChar, escaped(oneChar));
    const QString star = QStringLiteral("*");
    // When the star is one of the wildcards it has been escaped above, and a second pass would
    // turn "[*]" into "[[*]]".
    if (anyChars != star && oneChar != star)
        result.replace(star, escaped(star));
    return result;
}

QString TqrConnectionBase::GetIsNullText() const
{
    return QStringLiteral("IS NULL");
}

void TqrConnectionBase::Connect(const QString& fileName, const QString& password, bool exclusive)
{
    // Emptied before opening, so structures of the database used before cannot be served for
    // tables of the same name in the new one, and none remain if opening fails.
    structureCache_->Clear();
    Open(fileName, password, exclusive);
}

void TqrConnectionBase::Disconnect()
{
    // Dropped while the database is still open, before Close runs.
    structureCache_->Clear();
    Close();
}

IDataSetSourcePtr TqrConnectionBase::OpenQuery(const QString& sql, const TQueryRead& read)
{
    // Only the disconnected kind passes FirstColumns on; for the others a given list would be
    // ignored silently.
    QR_ASSERT(read.FirstColumns.isEmpty() || read.Kind == TQueryKind::Disconnected);
    switch (read.Kind) {
    case TQueryKind::ReadOnly:
        return OpenReadOnlyQuery(sql);
    case TQueryKind::Disconnected:
        return OpenDisconnectedQuery(sql, read.FirstColumns);
    case TQueryKind::Editable:
        return OpenEditableQuery(sql);
    default:
        throw EAssertionFailed("query kind 0, 1 or 2", __FILE__, __LINE__);
    }
}

bool TqrConnectionBase::OwnsSource(const IDataSetSource& source) const
{
    return OwnsDataSet(source.GetDataSet());
}

// Opens the table empty on first request and answers later ones from the cache. The cache owns the
// data set, so callers must not free it or keep the reference past Connect or Disconnect.
TDataSet& TqrConnectionBase::GetTableStructure(const QString& tableName)
{
    if (TDataSet* cached = structureCache_->GetObject(tableName))
        return *cached;
    std::unique_ptr<TDataSet> structure = OpenEmptyTable(tableName, false);
    // The reference is taken first, because release leaves the unique_ptr empty.
    TDataSet& kept = *structure;
    structureCache_->Put(tableName, structure.release());
    return kept;
}

IDataSetSourcePtr TqrConnectionBase::NewRowSource(const QString& tableName, bool editable)
{
    // An editable source opens the table anew each time; otherwise the row lives in a memory data
    // set shaped by the cached structure, and an already cached table is not opened again.
    return TDataSetSource::Create(
        editable ? OpenEmptyTable(tableName, true) : CreateMemoryDataSet(GetTableStructure(tableName)));
}

QString TqrConnectionBase::GetFieldNames(const QString& tableName, TFieldNamesKind kind)
{
    QR_ASSERT(kind >= TFieldNamesKind::All && kind <= TFieldNamesKind::ShortText);
    const auto wanted = [kind](TFieldType type) {
        switch (kind) {
        case TFieldNamesKind::AllButBlobs:
            return type != ftBlob;
        case TFieldNamesKind::Text:
            return type == ftString || type == ftMemo;
        case TFieldNamesKind::ShortText:
            return type == ftString;
        // Stands for All, the one kind left after the assertion above.
        default:
            return true;
        }
    };
    // Names keep the order of the field definitions. For an integer ID, a string Name and a memo
    // Note, Text gives "Name,Note" and ShortText gives "Name"; no match gives an empty string.
    QStringList names;
    for (const TFieldDef& def : GetTableStructure(tableName).FieldDefs()) {
        if (wanted(def.DataType()))
            names.append(def.Name());
    }
    return names.join(QLatin1Char(','));
}

QString TqrConnectionBase::VariantToSQL(const QVariant& value) const
{
    // Null has no literal here, so callers must deal with it beforehand.
    QR_ASSERT(!value.isNull());
    // The stored type decides, not the content: the text "12" becomes a string literal, not a
    // number.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return IntToSQL(value.toInt());
    // Unsigned 32-bit values take the 64-bit path because 4294967295, for one, does not fit an
    // int.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
        return Int64ToSQL(value.toLongLong());
    case QMetaType::ULongLong:
        // Anything above 9223372036854775807 would come out of the signed conversion as a
        // different number.
        QR_ASSERT(value.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qint64>::max()));
        return Int64ToSQL(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToSQL(value.toDouble());
    case QMetaType::Bool:
        return BoolToSQL(value.toBool());
    case QMetaType::QString:
        return StrToSQL(value.toString());
    case QMetaType::QDateTime:
        // Date and time are taken as the value itself shows them, with no conversion to another
        // time zone.
        return DateTimeToSQL(TFieldValue::FromDateTime(value.toDateTime().date(), value.toDateTime().time()));
    case QMetaType::QDate:
        return DateTimeToSQL(TFieldValue::FromDateTime(value.toDate()));
    default:
        // Types not listed, such as byte arrays or a time alone, raise here instead of being
        // turned into text.
        throw EAssertionFailed("value of a kind with an SQL literal", __FILE__, __LINE__);
    }
}
