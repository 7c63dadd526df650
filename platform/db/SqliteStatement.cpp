#include "SqliteStatement.h"

#include "DatabaseError.h"
#include "FieldValue.h"
#include "SqliteDatabase.h"

#include <QStringDecoder>

#include <algorithm>
#include <sqlite3.h>

namespace
{

bool onlyBlanksAndSemicolons(const char* tail)
{
    for (; *tail; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
            return false;
    }
    return true;
}

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

bool isLoneSurrogate(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    return c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
}

// As ToUtf8, into the room a parameter's last text left: most texts are ASCII, copied byte for byte
// in one pass without a conversion or an allocation of their own. The characters are read in place:
// utf16() would copy a text made from a literal to end it with a NUL.
void EncodeInto(QByteArray& utf8, const QString& text)
{
    const QChar* const begin = text.constData();
    utf8.resize(text.size());
    char16_t seen = 0;
    std::transform(begin, begin + text.size(), utf8.data(), [&seen](QChar c) {
        seen |= c.unicode();
        return static_cast<char>(c.unicode());
    });
    if (seen >= 0x80)
        utf8 = TSqliteStatement::ToUtf8(text);
}

} // namespace

TSqliteStatement::TSqliteStatement(sqlite3* db, const QString& sql)
    : db_(db)
{
    // SQLite reads the text only up to a NUL: what follows it would be dropped without a word.
    if (sql.contains(QChar(u'\0')))
        throw EqrDBException(TDBErrorText::NulInSql());
    const QByteArray utf8 = ToUtf8(sql);
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, utf8.constData(), static_cast<int>(utf8.size()), &stmt_, &tail);
    if (rc != SQLITE_OK)
        TSqliteDatabase::RaiseError(db_, rc);
    if (!stmt_)
        throw EqrDBException(TDBErrorText::NoStatement());
    if (tail && !onlyBlanksAndSemicolons(tail)) {
        sqlite3_finalize(stmt_);
        throw EqrDBException(TDBErrorText::SeveralStatements());
    }
}

QByteArray TSqliteStatement::ToUtf8(const QString& text)
{
    QString whole = text;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (isLoneSurrogate(text, i))
            whole[i] = QChar::ReplacementCharacter;
    }
    return whole.toUtf8();
}

QString TSqliteStatement::QuotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""))
        + QLatin1Char('"');
}

QString TSqliteStatement::FromUtf8(const char* utf8, int size)
{
    // Most stored text is ASCII, which reads the same in Latin-1 without a decoder's set-up; "" keeps
    // an empty text from being a null QString, as the decoder's is not.
    if (std::all_of(utf8, utf8 + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(utf8 ? utf8 : "", size);
    // A leading U+FEFF is text of its own here, not a byte-order mark to skip.
    QStringDecoder decode(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decode(QByteArrayView(utf8, size));
}

TSqliteStatement::~TSqliteStatement()
{
    sqlite3_finalize(stmt_);
}

void TSqliteStatement::Check(int rc) const
{
    if (rc != SQLITE_OK)
        TSqliteDatabase::RaiseError(db_, rc);
}

void TSqliteStatement::Bind(int index, const QVariant& value)
{
    if (TFieldValue::IsNull(value)) {
        BindNull(index);
        return;
    }
    // The common types are read as they are held: the to*() conversions go through the
    // meta-type system even when the type matches.
    switch (TFieldValue::TypeId(value)) {
    case QMetaType::Bool:
        BindInt64(index, value.value<bool>() ? -1 : 0);
        break;
    case QMetaType::Int:
        BindInt64(index, value.value<int>());
        break;
    case QMetaType::Double:
        BindDouble(index, value.value<double>());
        break;
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        BindInt64(index, value.toLongLong());
        break;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        QR_ASSERT(value.toULongLong() <= static_cast<qulonglong>(std::numeric_limits<qint64>::max()));
        BindInt64(index, value.toLongLong());
        break;
    case QMetaType::Float:
        BindDouble(index, value.toDouble());
        break;
    case QMetaType::QByteArray:
        BindBlob(index, value.toByteArray());
        break;
    case QMetaType::QString:
        BindText(index, *TFieldValue::Held<QString>(value));
        break;
    default:
        throw EAssertionFailed("value of a bindable type", __FILE__, __LINE__);
    }
}

void TSqliteStatement::BindNull(int index)
{
    Check(sqlite3_bind_null(stmt_, index));
}

void TSqliteStatement::BindInt64(int index, qint64 value)
{
    Check(sqlite3_bind_int64(stmt_, index, value));
}

void TSqliteStatement::BindDouble(int index, double value)
{
    Check(sqlite3_bind_double(stmt_, index, value));
}

void TSqliteStatement::BindText(int index, const QString& value)
{
    // UTF-8, the database's own encoding: SQLite's UTF-16 reading would take a leading U+FEFF or U+FFFE
    // for a byte-order mark and let a lone surrogate swallow the next character.
    if (index < 1 || index > ParameterCount()) {
        BindNull(index); // raises the engine's own error
        return;
    }
    if (boundTexts_.size() < static_cast<size_t>(index))
        boundTexts_.resize(static_cast<size_t>(ParameterCount()));
    QByteArray& utf8 = boundTexts_[static_cast<size_t>(index - 1)];
    EncodeInto(utf8, value);
    Check(sqlite3_bind_text64(stmt_, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
        SQLITE_STATIC, SQLITE_UTF8));
}

void TSqliteStatement::BindBlob(int index, const QByteArray& value)
{
    Check(sqlite3_bind_blob64(
        stmt_, index, value.constData(), static_cast<sqlite3_uint64>(value.size()), SQLITE_TRANSIENT));
}

int TSqliteStatement::ParameterCount() const
{
    return sqlite3_bind_parameter_count(stmt_);
}

void TSqliteStatement::ClearBindings()
{
    sqlite3_clear_bindings(stmt_);
    boundTexts_.clear();
}

bool TSqliteStatement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    sqlite3_reset(stmt_);
    TSqliteDatabase::RaiseError(db_, rc);
}

qint64 TSqliteStatement::Execute()
{
    const sqlite3_int64 before = sqlite3_total_changes64(db_);
    while (Step()) { }
    const sqlite3_int64 changed = sqlite3_total_changes64(db_) - before;
    sqlite3_reset(stmt_);
    return changed;
}

void TSqliteStatement::Reset()
{
    sqlite3_reset(stmt_);
}

int TSqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(stmt_);
}

QString TSqliteStatement::ColumnName(int column) const
{
    return fromUtf8(sqlite3_column_name(stmt_, column));
}

QString TSqliteStatement::ColumnDeclaredType(int column) const
{
    return fromUtf8(sqlite3_column_decltype(stmt_, column));
}

QString TSqliteStatement::ColumnTableName(int column) const
{
    return fromUtf8(sqlite3_column_table_name(stmt_, column));
}

QString TSqliteStatement::ColumnOriginName(int column) const
{
    return fromUtf8(sqlite3_column_origin_name(stmt_, column));
}

QString TSqliteCell::Text() const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value_));
    return TSqliteStatement::FromUtf8(text, sqlite3_value_bytes(value_));
}

QByteArray TSqliteCell::Blob() const
{
    const void* data = sqlite3_value_blob(value_);
    const int bytes = sqlite3_value_bytes(value_);
    return QByteArray(static_cast<const char*>(data), bytes);
}

QVariant TSqliteCell::Value() const
{
    switch (Type()) {
    case TSqliteType::Integer:
        return Int64();
    case TSqliteType::Float:
        return Double();
    case TSqliteType::Text:
        return Text();
    case TSqliteType::Blob:
        return Blob();
    case TSqliteType::Null:
        break;
    }
    return {};
}
