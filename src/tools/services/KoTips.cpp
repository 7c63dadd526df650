/*
 * Reads the tip texts from an ini section, keeping the file's order.
 */
#include "services/KoTips.h"

#include "AppInfo.h"
#include "qrIniFiles.h"

QStringList TKoTips::LoadTips()
{
    return LoadTipsFrom(TAppInfo::GetTipFileName());
}

QStringList TKoTips::LoadTipsFrom(const QString& fileName)
{
    const TMemIniFile file(fileName);
    QStringList tips;
    // Cuts at the first '='; without one, indexOf gives -1 and mid(0) keeps the whole entry.
    for (const QString& entry : file.ReadSectionValues(QStringLiteral("Tips")))
        tips.append(entry.mid(entry.indexOf(QLatin1Char('=')) + 1));
    return tips;
}
