#pragma once

#include <QString>

// A usage counter in an INI file ([General] AppBuildVer, FirstUsedDate, UsedTimes): how many times, and
// since which day, the running build has been used.
class TqrAppUsedInfo
{
public:
    // One more use of the build (the running program's by default), counted up to maxTimes; a new build
    // starts again at one use today.
    static void RecordUse(const QString& fileName, int maxTimes);
    static void RecordUse(const QString& fileName, int maxTimes, int build);
    // The build was first used at least minDays days before today and has been used at least minTimes times.
    static bool IsAllowed(const QString& fileName, int minDays, int minTimes);
};
