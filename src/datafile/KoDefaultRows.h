#pragma once

#include "DateTime.h"
#include "KoDBFileSchema.h"

#include <QList>
#include <QString>

#include <functional>

class TqrConnectionBase;

// A calendar kind as a new file's T_Calendar row names it.
struct TKoDefaultCalendar {
    QString GUID; // with braces
    QString Name;
    bool IsGregorian = false;
};

// A record type as a new file's T_InfoType row and its default group name it.
struct TKoDefaultInfoType {
    QString GUID; // with braces
    QString PluralCaption; // in the current language
};

// The rows a new data file starts with. The kinds they list belong to the modules above the data file:
// the calendar registry, the information-type registry and the label classes each register a source
// at start-up, which is asked when a file is created, so that names come in the language of that moment.
class TKoDefaultRows
{
public:
    using TCalendarSource = std::function<QList<TKoDefaultCalendar>()>;
    using TInfoTypeSource = std::function<QList<TKoDefaultInfoType>()>;
    // The name of the label of a label type (0 to 11) in the current language.
    using TLabelNameSource = std::function<QString(int labelType)>;

    // Each replaces the source before; an empty function removes it.
    static void SetCalendarSource(TCalendarSource source);
    static void SetInfoTypeSource(TInfoTypeSource source);
    static void SetEventLabelNameSource(TLabelNameSource source);
    static void SetTaskLabelNameSource(TLabelNameSource source);
    static bool HasAllSources();

    // The name of the event label of the type in the current language; no source is an assertion failure.
    static QString EventLabelName(int labelType);

    // The colour of the default label with the 1-based ID (1 to 12) as the colour integer (red in the
    // lowest byte); 536870912 (the default colour) for label 1. Another ID is an assertion failure.
    static int DefaultLabelColor(int labelID);

    // Writes the rows into the new, empty tables of the version: the T_Common row (file-type GUID and
    // version, created and closed flags false), the T_FileOptions row with the task pane's default
    // layout, one T_Calendar row per calendar, per record type a T_InfoType row and its default group
    // (stamped with now), and the event and task labels (twelve; eleven in the first format). A missing
    // source is an assertion failure; statement errors pass to the caller.
    static void Insert(TqrConnectionBase& connection, const TKoSchemaVersion& version,
        const QString& fileTypeGUID, TDateTime now);
};
