#pragma once

#include "records/InfoObjectGatewayBase.h"

#include <QList>

// A month that has diary entries.
struct TYearMonthPair {
    int Year = 0;
    // 1 to 12.
    int Month = 0;

    bool operator==(const TYearMonthPair&) const = default;
};

// The diary table's questions beyond those of every record table.
class TDiaryGateway : public TInfoObjectGateway
{
public:
    // The months that entries outside the recycle bin fall in, each once, by year and then month.
    static QList<TYearMonthPair> GetYearMonthPairs();
};
