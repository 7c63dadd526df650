#pragma once

#include <QPixmap>

// The scheduler's standard event pictures, for owners that mark repeating events and reminders.
class SchedulerImages
{
public:
    static QPixmap Recurrence();
    static QPixmap Reminder();
};
