#pragma once

#include "CalendarPageFixture.h"
#include "holidays/HolidayFileParser.h"

#include <QStringList>

namespace morvallin::test
{

// A data file with the program's record types, the calendars loaded and the clock in March 2026, and
// holiday files written into a folder of the test's own.
class HolidayImportFixture : public CalendarPageFixture
{
protected:
    // Writes the text as the file name given in the holiday folder; answers its full path.
    QString WriteHolidayFile(const QString& name, const QString& text);
    QString HolidayFolder() const { return holidayDir_.path() + QLatin1Char('/'); }

    // "content|label|pattern|calendar|remind type|remind minutes|group" of every event, sorted; the
    // minutes are "-" without a reminder.
    QStringList StoredHolidays() const;
    int EventCount() const;
    // Makes the file refuse to write an event with this content; with rollback the refusal also ends
    // the transaction it happens in.
    void RefuseEvent(const QString& content, bool rollback);

    TempDir holidayDir_;
};

} // namespace morvallin::test
