#pragma once

#include "DateTime.h"
#include "qrUtils.h"

#include <QHashFunctions>
#include <QString>

// The kind of record a reminder entry stands for, as the windows and their entries carry it.
enum class TRemindKind : quint8 { Event = 1, Task = 2 };

// What a reminder entry is known by: one record gives at most one entry, a recurring event included.
struct TReminderKey {
    TRemindKind Kind = TRemindKind::Event;
    int ID = NullInteger;

    friend bool operator==(const TReminderKey&, const TReminderKey&) = default;
};

inline size_t qHash(const TReminderKey& key, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(key.Kind), key.ID);
}

// One due reminder as the engine announces it, known by Kind and ID.
struct TReminderItemData {
    TRemindKind Kind = TRemindKind::Event;
    int ID = NullInteger;
    QString Subject;
    QString Location;
    // The moment the windows sort and word the entry by: the end for a reminder before the end, else
    // the start.
    TDateTime DueTime = NullDate;
    TDateTime StartTime = NullDate;
    TDateTime EndTime = NullDate;
    // As stored: a bare name stands for a file of the program's sound folder.
    QString SoundFile;
    // The changed occurrence whose values the entry shows; the null integer for none.
    int OccurrenceKey = NullInteger;

    TReminderKey Key() const { return {Kind, ID}; }
};

// What the reminder engine asks of a reminders window. Between BeginUpdate and the matching EndUpdate
// (one scan) the window defers sorting, showing, hiding and sounds; at the end of a batch it brings the
// due texts of its entries up to the clock.
//
// Between BeginParts and EndParts the engine hands over the reminders that were due when the file opened,
// as many as a file of past events holds, a batch at a time while the program runs: the batches are parts
// of one announcement. The window lists what they bring as they come, in order; once it shows entries, a
// part leaves the selection and the window where the user has them, and a sound the parts have played
// already is not played again. By EndParts the window lists every entry handed over.
class IReminderWindow
{
public:
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void BeginParts() = 0;
    virtual void EndParts() = 0;
    virtual void AddItem(const TReminderItemData& item) = 0;
    virtual void RemoveItem(TRemindKind kind, int id, int occurrenceKey) = 0;
    // New values of an entry shown already; its sound file is not used.
    virtual void UpdateItem(const TReminderItemData& item) = 0;
    virtual void Clear() = 0;

protected:
    ~IReminderWindow() = default;
};
