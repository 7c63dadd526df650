#pragma once

#include "Exception.h"

#include <QString>

// A failure of the data-set layer: a missing field, an operation in the wrong state, a malformed
// filter or sort text. The texts are the layer's own (English, like the database's messages).
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// The texts of EDatabaseError, one function per situation; the filter and sort parsers word the
// reason of a malformed text themselves and put it in InvalidFilter or InvalidSort.
class TDBErrorText
{
public:
    static QString FieldNotFound(const QString& fieldName);
    static QString DuplicateFieldName(const QString& fieldName);
    static QString DataSetClosed();
    static QString DataSetOpen();
    static QString NotEditing();
    static QString DataSetEmpty();
    static QString DataSetReadOnly();
    static QString FieldReadOnly(const QString& fieldName);
    static QString RecordNotFound();
    static QString InvalidValue(const QString& fieldName, const QString& text);
    static QString NoFieldDefs();
    static QString FieldCountMismatch(int expected, int actual);
    static QString InvalidSort(const QString& sortText, const QString& reason);
    static QString InvalidFilter(const QString& filterText, int position, const QString& reason);
    static QString InvalidLikePattern(const QString& pattern);
};
