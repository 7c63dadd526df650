/*
 * Gives an SQLite connection a text order, a LIKE operator and a date function that behave as in
 * Jet. Register hands the callbacks to SQLite, which then calls compareText, like and dateValue
 * while it runs statements. ASCII text is compared and matched in place, without conversion; other
 * text goes through UTF-16.
 */
#include "JetFunctions.h"

#include "DatabaseError.h"
#include "FieldValue.h"
#include "JetDdlRewriter.h"
#include "LikePattern.h"
#include "TextCompare.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace
{

QStringView utf16View(const void* data, int bytes)
{
    return QStringView(static_cast<const char16_t*>(data), bytes / static_cast<int>(sizeof(char16_t)));
}

// The text must be asked for before the size: the first call converts the value to UTF-16, and the
// size is that of the converted form. The view points into SQLite's memory and must not outlive
// the callback.
QStringView valueText(sqlite3_value* value)
{
    const void* text = sqlite3_value_text16(value);
    return utf16View(text, sqlite3_value_bytes16(value));
}

bool isAscii(const unsigned char* text, int size)
{
    // Eight bytes at a time: no ASCII byte has its high bit set.
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        // memcpy reads the block at any alignment. Eleven bytes take one round here and three in
        // the loop below.
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, text + i, sizeof bytes);
        if (bytes & 0x8080808080808080U)
            return false;
    }
    for (; i < size; ++i) {
        if (text[i] >= 0x80)
            return false;
    }
    return true;
}

// Folding down rather than up decides where the characters between the cases sort: "_" (95) comes
// before "b" (98) but would come after "B" (66).
unsigned char asciiLower(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Most stored text is ASCII: compared here without converting it, with the result TTextCompare
// gives for ASCII (letters fold to lower case); any other text goes to TTextCompare itself.
int compareText(void*, int sizeA, const void* a, int sizeB, const void* b)
{
    const auto* textA = static_cast<const unsigned char*>(a);
    const auto* textB = static_cast<const unsigned char*>(b);
    if (isAscii(textA, sizeA) && isAscii(textB, sizeB)) {
        const int common = std::min(sizeA, sizeB);
        for (int i = 0; i < common; ++i) {
            const int diff = asciiLower(textA[i]) - asciiLower(textB[i]);
            if (diff != 0)
                return sign(diff);
        }
        // The common part is equal, so the shorter text comes first: "abc" against "ABCD" gives
        // sign(3 - 4) = -1.
        return sign(sizeA - sizeB);
    }
    const QString left = QString::fromUtf8(static_cast<const char*>(a), sizeA);
    const QString right = QString::fromUtf8(static_cast<const char*>(b), sizeB);
    return sign(TTextCompare::Compare(left, right));
}

void deletePattern(void* pattern)
{
    delete static_cast<TLikePattern*>(pattern);
}

// Most stored text is ASCII: matched on its UTF-8 bytes, without converting it to UTF-16.
bool likeMatches(const TLikePattern& pattern, sqlite3_value* value)
{
    const auto* text = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    if (text && isAscii(text, size))
        return pattern.MatchesAscii(QByteArrayView(reinterpret_cast<const char*>(text), size));
    return pattern.Matches(valueText(value));
}

void like(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return; // the result stays NULL
    // The pattern is usually a constant of the statement: compiled once and kept with it.
    if (const auto* kept = static_cast<const TLikePattern*>(sqlite3_get_auxdata(context, 0))) {
        sqlite3_result_int(context, likeMatches(*kept, argv[1]) ? 1 : 0);
        return;
    }
    try {
        auto compiled = std::make_unique<TLikePattern>(valueText(argv[0]));
        const bool matches = likeMatches(*compiled, argv[1]);
        // Matched before this line because SQLite owns the pattern from here on and may call
        // deletePattern at once. Until then the unique_ptr frees it if matching raises.
        sqlite3_set_auxdata(context, 0, compiled.release(), deletePattern);
        sqlite3_result_int(context, matches ? 1 : 0);
    } catch (const EDatabaseError& error) {
        // An exception must not pass through SQLite's C code, so it becomes an error of the
        // statement.
        sqlite3_result_error(context, error.what(), -1);
    }
}

void dateValue(sqlite3_context* context, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        // The fraction counts forward from midnight also before day zero, so the cut goes towards
        // zero: -1.25 is 06:00 of day -1 and gives -1, where rounding down would give -2.
        sqlite3_result_double(context, std::trunc(sqlite3_value_double(argv[0])));
        return;
    default:
        break;
    }
    TDateTime value = 0;
    if (!TFieldValue::TextToDateTime(valueText(argv[0]).toString(), value)) {
        sqlite3_result_error(context, "DateValue: the argument is not a date.", -1);
        return;
    }
    sqlite3_result_double(context, std::trunc(value));
}

void check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throw EqrDBException(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace

void TJetFunctions::Register(sqlite3* db)
{
    // SQLite keeps collations and functions per connection, so each connection needs its own call.
    // SQLITE_UTF8 makes compareText receive UTF-8 bytes, as it expects.
    check(db, sqlite3_create_collation_v2(db, kJetTextCollation, SQLITE_UTF8, nullptr, compareText, nullptr));
    constexpr int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    check(db, sqlite3_create_function_v2(db, "like", 2, flags, nullptr, like, nullptr, nullptr, nullptr));
    check(db,
        sqlite3_create_function_v2(db, "DateValue", 1, flags, nullptr, dateValue, nullptr, nullptr, nullptr));
}
