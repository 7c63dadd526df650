#pragma once

#include "records/InfoObjectGatewayBase.h"

#include <QList>

// Reads and deletes of rows that belong to contacts.
class TContactGateway : public TInfoObjectGateway
{
public:
    // C_ID and C_FullName of the contacts linked to one record.
    static IDataSetSourcePtr OpenOfInfo(int infoTypeID, int infoID, TQueryKind kind);
    // What refers to contacts that go for good: their birthday and anniversary events (with the
    // events' own link and dependent rows, in or out of the recycle bin, announced as deleted once
    // the transaction commits) and every link of a record to them. Opens no transaction.
    static void DeleteReferencesTo(const QList<int>& contactIDs);
};
