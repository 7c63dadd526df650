#pragma once

#include "qrDomainDataSet.h"

// A domain data set over disconnected rows (kept in memory, never written back by the data set),
// sorted on the client and able to take copies of objects as new rows.
class TDomainDataSetEx : public TDomainDataSet
{
public:
    // The source must not be connected to the connection (assertion failure otherwise).
    TDomainDataSetEx(
        IDataSetSourcePtr source, const TDomainClass& domainClass, TqrConnectionBase& connection);

    const QString& SortText() const { return sortText_; }
    // Sorts the rows in memory by "F [ASC|DESC], ..."; the same text in any letter case does not
    // sort again. A column that does not exist raises EDatabaseError and the order stays.
    void SetSort(const QString& sortText);
    // Appends a row with the object's values (by column name) and posts it; the cursor stays where
    // it was and the current object's field-change handlers do not run.
    void AppendObject(const TDomainObject& object);

private:
    TqrConnectionBase& connection_;
    QString sortText_;
};
