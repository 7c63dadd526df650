#include "RemovableMedia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace
{

// The removable mark of a device folder; empty when the folder has none.
QByteArray ReadRemovableMark(const QString& deviceFolder)
{
    QFile mark(QDir(deviceFolder).filePath(QStringLiteral("removable")));
    if (!mark.open(QIODevice::ReadOnly))
        return {};
    return mark.readAll().trimmed();
}

QString NearestExistingPath(const QString& path)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    return info.absoluteFilePath();
}

} // namespace

bool RemovableMedia::IsOnRemovableMedia(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QStorageInfo storage(NearestExistingPath(path));
    const QString device = QString::fromLocal8Bit(storage.device());
    if (!storage.isValid() || !device.startsWith(QLatin1String("/dev/")))
        return false;
    // /dev/disk/by-label/... and similar are links to the kernel's name of the device.
    const QString kernelName = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    return IsRemovableBlockDevice(kernelName, QStringLiteral("/sys/class/block"));
}

bool RemovableMedia::IsRemovableBlockDevice(const QString& deviceName, const QString& classBlockFolder)
{
    if (deviceName.isEmpty())
        return false;
    const QString deviceFolder = QFileInfo(QDir(classBlockFolder).filePath(deviceName)).canonicalFilePath();
    if (deviceFolder.isEmpty())
        return false;
    QByteArray mark = ReadRemovableMark(deviceFolder);
    if (mark.isEmpty()) // a partition: its disk is the folder above
        mark = ReadRemovableMark(QFileInfo(deviceFolder).absolutePath());
    return mark == "1";
}
