#include "DatabaseError.h"

QString TDBErrorText::FieldNotFound(const QString& fieldName)
{
    return QStringLiteral("Field '%1' not found").arg(fieldName);
}

QString TDBErrorText::DuplicateFieldName(const QString& fieldName)
{
    return QStringLiteral("Duplicate field name '%1'").arg(fieldName);
}

QString TDBErrorText::DataSetClosed()
{
    return QStringLiteral("Cannot perform this operation on a closed dataset");
}

QString TDBErrorText::DataSetOpen()
{
    return QStringLiteral("Cannot perform this operation on an open dataset");
}

QString TDBErrorText::NotEditing()
{
    return QStringLiteral("Dataset not in edit or insert mode");
}

QString TDBErrorText::DataSetEmpty()
{
    return QStringLiteral("Cannot perform this operation on an empty dataset");
}

QString TDBErrorText::DataSetReadOnly()
{
    return QStringLiteral("Cannot modify a read-only dataset");
}

QString TDBErrorText::FieldReadOnly(const QString& fieldName)
{
    return QStringLiteral("Field '%1' cannot be modified").arg(fieldName);
}

QString TDBErrorText::RecordNotFound()
{
    return QStringLiteral("Record not found");
}

QString TDBErrorText::InvalidValue(const QString& fieldName, const QString& text)
{
    return QStringLiteral("'%1' is not a valid value for field '%2'").arg(text, fieldName);
}

QString TDBErrorText::NoFieldDefs()
{
    return QStringLiteral("Missing data provider or data packet: no field definitions");
}

QString TDBErrorText::FieldCountMismatch(int expected, int actual)
{
    return QStringLiteral("%1 values were given for %2 fields").arg(actual).arg(expected);
}

QString TDBErrorText::InvalidSort(const QString& sortText, const QString& reason)
{
    return QStringLiteral("Sort \"%1\": %2").arg(sortText, reason);
}

QString TDBErrorText::InvalidFilter(const QString& filterText, int position, const QString& reason)
{
    return QStringLiteral("Filter \"%1\", position %2: %3").arg(filterText).arg(position + 1).arg(reason);
}

QString TDBErrorText::InvalidLikePattern(const QString& pattern)
{
    return QStringLiteral("Invalid pattern string '%1': a '[' is not closed").arg(pattern);
}
