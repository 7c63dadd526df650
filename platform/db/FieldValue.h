#pragma once

#include "DateTime.h"
#include "FieldDefs.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

// Conversions between outside values and the canonical value of a field type: int for the
// integer types, double for floats and date-times (a day number), bool, QString, QByteArray.
// Text forms are locale-independent: "." decimals, ISO dates, "True"/"False".
class TFieldValue
{
public:
    // The value converted to the type; Null stays Null and an empty text gives Null for the
    // numeric, date and Boolean types. Raises EDatabaseError naming fieldName when it cannot.
    static QVariant Convert(const QVariant& value, TFieldType type, const QString& fieldName);
    // The same, answering false instead of raising.
    static bool TryConvert(const QVariant& value, TFieldType type, QVariant& result);
    // Whether a value is not Null and already the canonical value of the type: it converts to itself.
    static bool IsCanonical(const QVariant& value, TFieldType type);

    // As value.typeId() and value.isValid(), read in place: those are calls into Qt, and every value
    // set, kept and bound asks them several times.
    static int TypeId(const QVariant& value) { return value.data_ptr().typeId(); }
    static bool IsValid(const QVariant& value) { return value.data_ptr().typeInterface() != nullptr; }

    // As value.isNull(), which holds for an invalid value too, answered for the types fields hold
    // without Qt's look-up of the type's traits.
    static bool IsNull(const QVariant& value)
    {
        if (value.data_ptr().is_null)
            return true;
        switch (TypeId(value)) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Bool:
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return false;
        default:
            return value.isNull();
        }
    }

    // The value held as T, read in place; nullptr when it holds another type. Qt's to*() conversions go
    // through the meta-type system even when the type matches, and a copy of a text would count its
    // references up and down again.
    template <class T> static const T* Held(const QVariant& value)
    {
        return TypeId(value) == QMetaType::fromType<T>().id() ? static_cast<const T*>(value.constData())
                                                              : nullptr;
    }

    // The text of a canonical value of the type; Null gives the empty text.
    static QString ToText(const QVariant& value, TFieldType type);

    // Day number of a date and a time of day; the fraction is the time of day, which counts
    // forward from midnight also before day zero.
    static TDateTime FromDateTime(const QDate& date, const QTime& time = QTime(0, 0));
    // The date and the time of day of a day number, to the millisecond; none of a damaged value (see
    // TDateTimeLine::Holds).
    static QDate ToDate(TDateTime value);
    static QTime ToTime(TDateTime value);
    // "yyyy-mm-dd hh:nn:ss", or "yyyy-mm-dd" at midnight; empty for a damaged value.
    static QString DateTimeToText(TDateTime value);
    // Reads "yyyy-mm-dd", "yyyy-mm-dd hh:nn" or "yyyy-mm-dd hh:nn:ss"; false when it is none.
    static bool TextToDateTime(const QString& text, TDateTime& value);
};
