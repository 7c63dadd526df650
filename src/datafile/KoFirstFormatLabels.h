#pragma once

#include <QString>
#include <QStringList>

class TqrConnectionBase;

// The event and task labels of a first-format file brought to the current format's twelve: event label
// types are renumbered (the events follow their labels), both kinds take the current colours and gain a
// twelfth label.
class TKoFirstFormatLabels
{
public:
    static void ConvertEventLabels(TqrConnectionBase& connection);
    static void ConvertTaskLabels(TqrConnectionBase& connection);

    // The twelve new event label names (by new type) from the eleven old ones (by old type): moved to
    // their new types, a name holding "custom" replaced by its type's default name, type 5 always
    // default, and a repeated name made unique by appending "1".
    static QStringList NewEventLabelNames(const QStringList& oldNames);
};
