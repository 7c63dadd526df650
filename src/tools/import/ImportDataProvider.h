#pragma once

#include <QString>
#include <QVariant>

#include <memory>

// The records of an import source, read one after another: First, then Next until Eof.
class IImportDataProvider
{
public:
    virtual ~IImportDataProvider() = default;
    virtual int GetFieldCount() const = 0;
    virtual QString GetFieldName(int index) const = 0;
    virtual int GetRecordCount() const = 0;
    virtual void First() = 0;
    virtual bool Eof() const = 0;
    virtual void Next() = 0;
    // The column's value in the current record; an empty text beyond the last value.
    virtual QVariant GetFieldValue(int index) const = 0;
    // The line of the source on which the current record begins, as a user counts the source's lines
    // (a header line included).
    virtual int GetRecordLine() const = 0;
};
using IImportDataProviderPtr = std::shared_ptr<IImportDataProvider>;
