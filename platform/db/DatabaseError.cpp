#include "DatabaseError.h"

namespace DBErrorText
{

QString FieldNotFound(const QString& fieldName)
{
    return QStringLiteral("Field '%1' not found").arg(fieldName);
}

QString DuplicateFieldName(const QString& fieldName)
{
    return QStringLiteral("Duplicate field name '%1'").arg(fieldName);
}

QString DataSetClosed()
{
    return QStringLiteral("Cannot perform this operation on a closed dataset");
}

QString DataSetOpen()
{
    return QStringLiteral("Cannot perform this operation on an open dataset");
}

QString NotEditing()
{
    return QStringLiteral("Dataset not in edit or insert mode");
}

QString DataSetEmpty()
{
    return QStringLiteral("Cannot perform this operation on an empty dataset");
}

QString DataSetReadOnly()
{
    return QStringLiteral("Cannot modify a read-only dataset");
}

QString FieldReadOnly(const QString& fieldName)
{
    return QStringLiteral("Field '%1' cannot be modified").arg(fieldName);
}

QString RecordNotFound()
{
    return QStringLiteral("Record not found");
}

QString InvalidValue(const QString& fieldName, const QString& text)
{
    return QStringLiteral("'%1' is not a valid value for field '%2'").arg(text, fieldName);
}

QString NoFieldDefs()
{
    return QStringLiteral("Missing data provider or data packet: no field definitions");
}

QString FieldCountMismatch(int expected, int actual)
{
    return QStringLiteral("%1 values were given for %2 fields").arg(actual).arg(expected);
}

QString InvalidSort(const QString& sortText, const QString& reason)
{
    return QStringLiteral("Sort \"%1\": %2").arg(sortText, reason);
}

QString InvalidFilter(const QString& filterText, int position, const QString& reason)
{
    return QStringLiteral("Filter \"%1\", position %2: %3").arg(filterText).arg(position + 1).arg(reason);
}

QString InvalidLikePattern(const QString& pattern)
{
    return QStringLiteral("Invalid pattern string '%1': a '[' is not closed").arg(pattern);
}

} // namespace DBErrorText
