#pragma once

#include "KoDBFileBase.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceTypes.h"

#include <QDateTime>
#include <QString>

// The day the benchmarks of series run on.
inline QDateTime SeriesToday()
{
    return QDateTime(QDate(2026, 6, 15), QTime(9, 0));
}

// A data file at path of count weekly series of half an hour from a year before SeriesToday(), on each
// weekday by turns, at working hours, reminding a quarter of an hour before; with changed, each has five
// occurrences deleted and five moved to the next day, from twenty weeks before today to twenty-two after
// it (series i shifts them by i % 5 weeks), none of them the coming occurrence. The file is closed.
inline void MakeSeriesFile(const QString& path, int count, bool changed)
{
    static constexpr int kDeletedWeeks[] = {-18, -6, 4, 12, 20};
    static constexpr int kMovedWeeks[] = {-20, -8, 2, 10, 22};
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    file.New(path, QString());
    file.Connection()->BeginTrans();
    const TDateTime firstDay = TDateUtils::FromQDate(SeriesToday().date().addDays(-364));
    for (int i = 0; i < count; ++i) {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Series %1").arg(i));
        const TDateTime start = firstDay + i % 7 + (8 + i % 9) / 24.0;
        event->SetStartTime(start);
        event->SetEndTime(start + 30.0 / 1440);
        event->SetRemindType(rmtBeforeStart);
        event->SetRemindBeforeMinutes(15);
        TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
        rule.SetRecurrenceType(rtWeekly);
        rule.SetFrequency(1);
        rule.SetRangeType(rrtNoEnd);
        rule.SetRangeStartDate(TDateUtils::DateOf(start));
        rule.SetWeeklyDays(static_cast<TWeekDaySet>(1 << TDateUtils::ToQDate(start).dayOfWeek()));
        if (!changed) {
            event->Save();
            continue;
        }
        // The week of today, counted from the series' first week.
        const TDateTime thisWeek = start + 52 * 7 + i % 5 * 7;
        for (const int week : kDeletedWeeks)
            event->AddDeletedOccurrence(thisWeek + week * 7);
        event->Save();
        // A changed occurrence belongs to a saved series.
        for (const int week : kMovedWeeks) {
            TEventItem& occurrence = event->GetChangedOccurrence(thisWeek + week * 7);
            occurrence.SetStartTime(thisWeek + week * 7 + 1 + 2.0 / 24);
            occurrence.SetEndTime(thisWeek + week * 7 + 1 + 3.0 / 24);
        }
        event->Save();
    }
    file.Connection()->CommitTrans();
    file.Close(false);
}
