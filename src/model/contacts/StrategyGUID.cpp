/*
 * Parses a strategy GUID, reporting unusable text as nullopt instead of a null GUID.
 */
#include "contacts/StrategyGUID.h"

#include "qrUtils.h"

std::optional<QUuid> StrategyGUIDFromText(const QString& guidText)
{
    QUuid guid;
    if (guidText.isEmpty() || !TqrUtils::TryStringToGUID(guidText, guid))
        return std::nullopt;
    return guid;
}
