#include "EventTaskBase.h"

#include "CalendarFixture.h"
#include "EventTaskLabel.h"
#include "InfoObjectMapperBase.h"
#include "InfoTypeRegistry.h"
#include "RecordFile.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

// An event row with nothing beyond the shared columns.
class TPlainEvent : public TEventTaskBase
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

protected:
    void InitNewRecord() override
    {
        TEventTaskBase::InitNewRecord();
        FieldByName(QStringLiteral("C_HasSpecialItem")).SetAsBoolean(false);
        SetAsInteger(QStringLiteral("C_AnniversaryType"), 0);
    }
};

class TPlainEventClass : public TDomainClassOf<TPlainEvent, TInfoClass>
{
public:
    using TDomainClassOf::TDomainClassOf;
    QString GetNameFieldName() const override { return QStringLiteral("C_Content"); }
    QString GetCommentFieldName() const override { return QStringLiteral("C_Comment"); }
    QUuid GetInfoTypeGUID() const override
    {
        return QUuid::fromString(u"{F5E19E90-33F6-4115-92E6-075576E1DC86}");
    }
    int GetImageIndex() const override { return 26; }
    int GetAllInfosImageIndex() const override { return 26; }
    int GetAllInfosSelectedImageIndex() const override { return 26; }
};

const TInfoClass& TPlainEvent::ClassType()
{
    static const TPlainEventClass domainClass(QStringLiteral("TEvent"));
    return domainClass;
}

TDateTime At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return TDateUtils::EncodeDate(year, month, day) + TDateUtils::EncodeTime(hour, minute, 0, 0);
}

class EventTaskBaseTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        RecordFileTest::SetUp();
        TInfoTypeRegistry::RegisterInfoClass(TPlainEvent::ClassType());
        TMapperRegistry::RegisterMapper<TInfoObjectMapper>(TPlainEvent::ClassType());
    }

    // A saved event from 2024-05-01 10:00 to 11:00 reminding with the given settings.
    TDomainPtr<TPlainEvent> SavedEvent(quint8 remindType, qint64 minutes)
    {
        auto event = TDomainObject::Create<TPlainEvent>(NullInteger);
        event->SetContent(QStringLiteral("Review"));
        event->SetStartTime(At(2024, 5, 1, 10));
        event->SetEndTime(At(2024, 5, 1, 11));
        event->SetRemindType(remindType);
        event->SetRemindBeforeMinutes(minutes);
        event->SetRemindSpecialTime(At(2024, 4, 30, 8));
        event->Save();
        return event;
    }

    LoadedCalendars calendars_;
};

TEST_F(EventTaskBaseTest, NextReminderFollowsTheSettings)
{
    struct Case {
        quint8 remindType;
        qint64 minutes;
        TDateTime expected;
    };
    const Case cases[] = {
        {rmtNone, 30, NullDate},
        {rmtBeforeStart, 30, At(2024, 5, 1, 9, 30)},
        {rmtBeforeEnd, 1440, At(2024, 4, 30, 11)},
        {rmtSpecialTime, 30, At(2024, 4, 30, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remindType);
        const auto event = SavedEvent(c.remindType, c.minutes);
        EXPECT_TRUE(TDateUtils::SameDateTime(event->GetNextRemindTime(), c.expected));
    }
}

TEST_F(EventTaskBaseTest, EditsOfTheReminderSourcesRecomputeIt)
{
    using TEdit = void (*)(TPlainEvent&);
    struct Case {
        const char* edit;
        TEdit apply;
        TDateTime expected;
    };
    const Case cases[] = {
        {"start moved", [](TPlainEvent& e) { e.SetStartTime(At(2024, 5, 1, 10, 30)); }, At(2024, 5, 1, 10)},
        {"lead time", [](TPlainEvent& e) { e.SetRemindBeforeMinutes(60); }, At(2024, 5, 1, 9)},
        {"before the end", [](TPlainEvent& e) { e.SetRemindType(rmtBeforeEnd); }, At(2024, 5, 1, 10, 30)},
        {"switched off", [](TPlainEvent& e) { e.SetRemindType(rmtNone); }, NullDate},
        {"subject only", [](TPlainEvent& e) { e.SetContent(QStringLiteral("Other")); },
            At(2024, 5, 1, 9, 30)},
        {"snoozed", [](TPlainEvent& e) { e.SetNextRemindTime(At(2024, 5, 1, 9, 40)); },
            At(2024, 5, 1, 9, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        const auto saved = SavedEvent(rmtBeforeStart, 30);
        auto event = TDomainObject::Create<TPlainEvent>(saved->GetID());
        c.apply(*event);
        event->Save();
        const auto reloaded = TDomainObject::Create<TPlainEvent>(saved->GetID(), false);
        EXPECT_TRUE(TDateUtils::SameDateTime(reloaded->GetNextRemindTime(), c.expected));
    }
}

TEST_F(EventTaskBaseTest, SaveNormalisesTimesAndReminder)
{
    struct Case {
        const char* name;
        bool wholeDay;
        TDateTime start, end;
        TDateTime savedStart, savedEnd;
        bool savedWholeDay;
    };
    const Case cases[] = {
        {"whole day cut to dates", true, At(2024, 5, 1, 10, 15), At(2024, 5, 2, 9), At(2024, 5, 1),
            At(2024, 5, 2), true},
        {"midnight to midnight", false, At(2024, 5, 1), At(2024, 5, 2), At(2024, 5, 1), At(2024, 5, 2), true},
        {"one minute past midnight", false, At(2024, 5, 1), At(2024, 5, 2, 0, 1), At(2024, 5, 1),
            At(2024, 5, 2, 0, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto event = TDomainObject::Create<TPlainEvent>(NullInteger);
        event->SetWholeDayFlag(c.wholeDay);
        event->SetStartTime(c.start);
        event->SetEndTime(c.end);
        event->SetRemindType(rmtBeforeStart);
        event->SetRemindBeforeMinutes(30);
        event->Save();
        const auto saved = TDomainObject::Create<TPlainEvent>(event->GetID(), false);
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetStartTime(), c.savedStart));
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetEndTime(), c.savedEnd));
        EXPECT_EQ(saved->GetWholeDayFlag(), c.savedWholeDay);
        // The reminder follows the start as saved.
        EXPECT_TRUE(TDateUtils::SameDateTime(saved->GetNextRemindTime(), c.savedStart - 30.0 / 1440));
    }
}

TEST_F(EventTaskBaseTest, NewRowDefaultsAndClampedLeadTime)
{
    auto event = TDomainObject::Create<TPlainEvent>(NullInteger);
    EXPECT_EQ(event->GetColor(), kDefaultLabelColor);
    EXPECT_EQ(event->GetRemindType(), rmtNone);
    EXPECT_FALSE(event->IsRecurring());
    EXPECT_EQ(event->GetRemindSoundFile(), QStringLiteral("Alarm.wav"));
    event->SetRemindBeforeMinutes(2147483648LL);
    EXPECT_EQ(event->GetRemindBeforeMinutes(), 2147483647);
    event->SetRemindBeforeMinutes(-1);
    EXPECT_EQ(event->GetRemindBeforeMinutes(), -1);
}

} // namespace
} // namespace morvallin::test
