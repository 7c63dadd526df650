#pragma once

#include "CalendarFixture.h"
#include "RecordFile.h"
#include "contacts/Contact.h"

#include <QStringList>

#include <functional>

namespace morvallin::test
{

// A new data file with its calendars loaded and program settings of its own in a temporary folder.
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
};

} // namespace morvallin::test
