#pragma once

#include "qrDomainNotificationMgr.h"
#include "reminders/ReminderActions.h"

#include <vector>

// The user's answer to many due entries as one unit of work. The records are written a part at a time, each
// part in one transaction of whole records, so that the work can stop between parts (the user's Stop, an
// end from outside) with every record either answered or as it was. Each record changes as the answer to its
// entry alone changes it. The change is announced once, when the answer finishes: the records of each class
// in one announcement, inside one batch of the reminders windows, so that the windows showing them refresh
// once.
class TReminderAnswers
{
public:
    // The entries in list order, each record once; they are answered from the last to the first, as the
    // list shows them. snoozeMinutes (more than 0) is the snooze's span from now, taken once for all.
    TReminderAnswers(TReminderAnswer answer, std::vector<TAnsweredEntry> entries, qint64 snoozeMinutes = 0);
    // Finishes; a failure to announce is logged.
    ~TReminderAnswers();
    TReminderAnswers(const TReminderAnswers&) = delete;
    TReminderAnswers& operator=(const TReminderAnswers&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }
    int AnsweredCount() const { return answered_; }
    bool AllAnswered() const { return answered_ == Count(); }

    // Answers up to count (at least 1) more entries in one transaction. A failure rolls the part back, its
    // records as they were, and passes; the entries answered before stay answered, and the next call tries
    // the failed part again.
    void AnswerNext(int count);
    // Announces what was answered so far; nothing when it was announced already.
    void Finish();

private:
    // Answers the entries from first, backwards, of one record class.
    void AnswerPart(TRemindKind kind, const std::vector<const TAnsweredEntry*>& entries);

    TReminderAnswer answer_;
    std::vector<TAnsweredEntry> entries_;
    TDateTime snoozeUntil_ = NullDate;
    int answered_ = 0;
    TDomainNotificationMgr::TUpdatesGathering gathering_;
};
