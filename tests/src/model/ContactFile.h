#pragma once

#include "CalendarFixture.h"
#include "Contact.h"
#include "ContactAnniversaryEvents.h"
#include "RecordFile.h"

#include <QStringList>

#include <functional>

namespace morvallin::test
{

// The event side as the contact mapper drives it: "add 1 1440", "update 2 4320", "delete 1". A
// failure set by the test is raised from every call.
class RecordingAnniversaryEvents : public IContactAnniversaryEvents
{
public:
    void AddAnniversaryEvent(TContact& contact, TAnniversaryType type, qint64 remindBeforeMinutes) override;
    void UpdateAnniversaryEvent(
        TContact& contact, TAnniversaryType type, qint64 remindBeforeMinutes) override;
    void DeleteAnniversaryEvents(TContact& contact, TAnniversaryType type) override;

    QStringList heard;
    bool fail = false;

private:
    void Hear(const QString& call);
};

// A new data file with its calendars loaded, program settings of its own in a temporary folder and
// the recording event side installed.
class ContactFileTest : public RecordFileTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the contact settings the initials and surname strategies come from; before any other
    // setting is written.
    void UseChineseStrategies();
    // A saved contact; the setup runs on it first.
    int NewContact(const std::function<void(TContact&)>& setup);
    TDomainPtr<TContact> Load(int id) { return TDomainObject::Create<TContact>(id); }

    TempDir settingsDir_;
    QByteArray previousConfigHome_;
    std::unique_ptr<LoadedCalendars> calendars_;
    RecordingAnniversaryEvents events_;
};

} // namespace morvallin::test
