#pragma once

#include "Exception.h"

#include <QString>

// A failure of the data-set layer: a missing field, an operation in the wrong state, a malformed
// filter or sort text. The texts are the layer's own and live in this one unit.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// The texts of EDatabaseError, one function per situation.
namespace DBErrorText
{
QString FieldNotFound(const QString& fieldName);
QString DuplicateFieldName(const QString& fieldName);
QString DataSetClosed();
QString DataSetOpen();
QString NotEditing();
QString DataSetEmpty();
QString DataSetReadOnly();
QString FieldReadOnly(const QString& fieldName);
QString RecordNotFound();
QString InvalidValue(const QString& fieldName, const QString& text);
QString NoFieldDefs();
QString FieldCountMismatch(int expected, int actual);
QString InvalidSort(const QString& sortText, const QString& reason);
QString InvalidFilter(const QString& filterText, int position, const QString& reason);
QString InvalidLikePattern(const QString& pattern);
} // namespace DBErrorText
