#pragma once

#include <QtGlobal>

// When the reminder of an event or a task falls due, as C_RemindType stores it.
enum TRemindType : quint8 {
    rmtNone = 0,
    rmtBeforeStart = 1,
    rmtBeforeEnd = 2,
    // At C_RemindSpecialTime.
    rmtSpecialTime = 3,
};
