/*
 * Keeps a use counter per program build in an INI file. RecordUse writes the build, first day and
 * count, and IsAllowed reads the day and count back to tell whether the program has been in use
 * long enough.
 */
#include "services/qrAppUsedInfo.h"

#include "Clock.h"
#include "qrIniFiles.h"
#include "qrUtils.h"
#include "qrVersionInfo.h"

namespace
{

const QString kUsedGeneral = QStringLiteral("General");
const QString kUsedBuild = QStringLiteral("AppBuildVer");
const QString kUsedFirstDate = QStringLiteral("FirstUsedDate");
const QString kUsedTimes = QStringLiteral("UsedTimes");

int UsedToday()
{
    return int(TDateUtils::FromQDate(Clock::Current().Today()));
}

} // namespace

void TqrAppUsedInfo::RecordUse(const QString& fileName, int maxTimes)
{
    RecordUse(fileName, maxTimes, TqrVersionInfo::GetBuildNumber());
}

void TqrAppUsedInfo::RecordUse(const QString& fileName, int maxTimes, int build)
{
    TIniFile file(fileName);
    // A missing key reads as -1, which would equal a build passed as -1, so ValueExists decides
    // that case.
    if (file.ReadInteger(kUsedGeneral, kUsedBuild, -1) != build
        || !file.ValueExists(kUsedGeneral, kUsedBuild)) {
        file.WriteInteger(kUsedGeneral, kUsedBuild, build);
        file.WriteInteger(kUsedGeneral, kUsedFirstDate, UsedToday());
        file.WriteInteger(kUsedGeneral, kUsedTimes, 1);
        return;
    }
    if (file.ReadInteger(kUsedGeneral, kUsedFirstDate, int(NullDate)) == int(NullDate))
        file.WriteInteger(kUsedGeneral, kUsedFirstDate, UsedToday());
    int times = file.ReadInteger(kUsedGeneral, kUsedTimes, 0);
    // A missing count stands for one earlier use: with maxTimes 3 it is written as 2, while a
    // stored 3 stays 3.
    if (times <= 0)
        times = 1;
    if (times < maxTimes)
        ++times;
    file.WriteInteger(kUsedGeneral, kUsedTimes, times);
}

bool TqrAppUsedInfo::IsAllowed(const QString& fileName, int minDays, int minTimes)
{
    const TIniFile file(fileName);
    const int firstUsed = file.ReadInteger(kUsedGeneral, kUsedFirstDate, int(NullDate));
    // First used on day 100 with minDays 1, the answer stays false until day 101.
    if (firstUsed == int(NullDate) || firstUsed + minDays > UsedToday())
        return false;
    return file.ReadInteger(kUsedGeneral, kUsedTimes, 0) >= minTimes;
}
