#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// The GUID a strategy setting names; nothing for an empty or malformed text.
std::optional<QUuid> StrategyGUIDFromText(const QString& guidText);
