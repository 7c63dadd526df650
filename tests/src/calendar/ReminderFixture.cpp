/*
 * Turns the reminder engine's calls into lines of text that tests compare, and builds the saved
 * events, series and tasks the engine reminds of. A test saves its records and calls Start; from
 * then on the engine's calls land in heard, last and added, and Take hands over the lines. Records
 * go through the real domain classes, so a save made after Start reaches a running engine.
 */
#include "ReminderFixture.h"

#include "recurrence/RecurrenceTypes.h"

namespace morvallin::test
{

namespace
{

QString KindLetter(TRemindKind kind)
{
    return kind == TRemindKind::Event ? QStringLiteral("E") : QStringLiteral("T");
}

QString KeyText(int key)
{
    return key == NullInteger ? QStringLiteral("-") : QString::number(key);
}

} // namespace

void RecordingReminderWindow::AddItem(const TReminderItemData& item)
{
    // Subject and key go into one arg call, so a subject that itself contains %4 stays as text
    // instead of being taken for the key's place.
    heard.append(QStringLiteral("add %1%2 %3 key=%4")
                     .arg(KindLetter(item.Kind))
                     .arg(item.ID)
                     .arg(item.Subject, KeyText(item.OccurrenceKey)));
    last = item;
    // A second add of the same entry replaces the first here, while heard keeps both lines;
    // RemoveItem and Clear leave this map alone.
    added.insert(KindLetter(item.Kind) + QString::number(item.ID), item);
}

void RecordingReminderWindow::RemoveItem(TRemindKind kind, int id, int occurrenceKey)
{
    (void)occurrenceKey;
    heard.append(QStringLiteral("remove %1%2").arg(KindLetter(kind)).arg(id));
}

void RecordingReminderWindow::UpdateItem(const TReminderItemData& item)
{
    heard.append(QStringLiteral("update %1%2 %3").arg(KindLetter(item.Kind)).arg(item.ID).arg(item.Subject));
    last = item;
}

QStringList RecordingReminderWindow::Take()
{
    QStringList result;
    for (const QString& line : heard) {
        // The prefixes also match "begin parts" and "end parts"; "clear" stays in the result.
        if (!line.startsWith(QLatin1String("begin")) && !line.startsWith(QLatin1String("end")))
            result.append(line);
    }
    heard.clear();
    return result;
}

void ReminderFileTest::SetUp()
{
    TaskTest::SetUp();
    RegisterEventClasses();
    TReminder::GetInstance();
}

void ReminderFileTest::TearDown()
{
    // Undoes SetUp in reverse: the engine goes first, while what TaskTest set up still stands.
    TReminder::FreeInstance();
    TaskTest::TearDown();
}

void ReminderFileTest::Start()
{
    Engine().Reload();
    Engine().SetEnabled(true);
}

void ReminderFileTest::SetNow(TDateTime moment)
{
    clock_.Set(QDateTime(TDateUtils::ToQDate(moment), TDateUtils::ToQTime(moment)));
}

int ReminderFileTest::SaveEvent(const QString& subject, TDateTime start, TDateTime end,
    TRemindType remindType, qint64 minutes, const QString& soundFile)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetContent(subject);
    event->SetStartTime(start);
    event->SetEndTime(end);
    event->SetRemindType(remindType);
    event->SetRemindBeforeMinutes(minutes);
    event->SetRemindSoundFile(soundFile);
    event->Save();
    return event->GetID();
}

TDomainPtr<TEvent> ReminderFileTest::SaveDailySeries(
    const QString& subject, TDateTime firstStart, qint64 minutes, qint64 lead)
{
    return SaveSeries(subject, firstStart, minutes, lead, [](TEventTaskRecurrence& rule) {
        rule.SetRecurrenceType(rtDaily);
        rule.SetDailySubPattern(dspEveryNDays);
        rule.SetCalendarID(kGregorianCalendarID);
    });
}

TDomainPtr<TEvent> ReminderFileTest::SaveSeries(const QString& subject, TDateTime firstStart, qint64 minutes,
    qint64 lead, const std::function<void(TEventTaskRecurrence&)>& setRule)
{
    auto event = TDomainObject::Create<TEvent>(NullInteger);
    event->SetContent(subject);
    event->SetStartTime(firstStart);
    // TDateTime counts in days, so 30 minutes are 30 / 1440 = 0.0208; without the cast the integer
    // division would give 0.
    event->SetEndTime(firstStart + static_cast<TDateTime>(minutes) / 1440);
    TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
    setRule(rule);
    // Set after setRule, so these values win over whatever the function put there.
    rule.SetFrequency(1);
    rule.SetRangeType(rrtNoEnd);
    rule.SetRangeStartDate(TDateUtils::DateOf(firstStart));
    event->SetRemindType(rmtBeforeStart);
    event->SetRemindBeforeMinutes(lead);
    event->Save();
    return event;
}

int ReminderFileTest::SaveRemindingTask(const QString& subject, TDateTime due, qint64 minutes, quint8 state)
{
    auto task = NewTaskObject(subject);
    task->SetEndTime(due);
    task->SetRemindType(rmtBeforeEnd);
    task->SetRemindBeforeMinutes(minutes);
    task->SetState(state);
    task->Save();
    return task->GetID();
}

} // namespace morvallin::test
