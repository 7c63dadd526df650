/*
 * Checks how RemovableMedia answers for block devices and for file paths. The device tests build a
 * small sysfs tree in a temporary folder and hand its class/block folder to the lookup, so the
 * result does not depend on the machine's disks. The path test asks about a temporary folder of
 * the machine itself.
 */
#include "RemovableMedia.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

// A folder laid out like /sys: class/block holds links to the device folders, partitions inside disks.
class FakeSysfs : public ::testing::Test
{
protected:
    void AddDisk(const QString& disk, const char* removable, const QString& partition)
    {
        // Only the disk's folder gets a removable file; the partition lies inside it without one,
        // so the mark of sdb1 has to come from devices/sdb.
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("devices/%1/%2").arg(disk, partition));
        root.mkpath(QStringLiteral("class/block"));
        writeFileBytes(dir_.file(QStringLiteral("devices/%1/removable").arg(disk)), removable);
        QFile::link(dir_.file(QStringLiteral("devices/") + disk), ClassBlock() + u'/' + disk);
        QFile::link(
            dir_.file(QStringLiteral("devices/%1/%2").arg(disk, partition)), ClassBlock() + u'/' + partition);
    }
    QString ClassBlock() const { return dir_.file(QStringLiteral("class/block")); }

    TempDir dir_;
};

TEST_F(FakeSysfs, PartitionsCarryTheirDisksMark)
{
    AddDisk(QStringLiteral("sdb"), "1\n", QStringLiteral("sdb1"));
    AddDisk(QStringLiteral("sda"), "0\n", QStringLiteral("sda2"));
    EXPECT_TRUE(RemovableMedia::IsRemovableBlockDevice(QStringLiteral("sdb1"), ClassBlock()));
    EXPECT_TRUE(RemovableMedia::IsRemovableBlockDevice(QStringLiteral("sdb"), ClassBlock()));
    EXPECT_FALSE(RemovableMedia::IsRemovableBlockDevice(QStringLiteral("sda2"), ClassBlock()));
    // A name without a link in class/block, and an empty name, count as not removable.
    EXPECT_FALSE(RemovableMedia::IsRemovableBlockDevice(QStringLiteral("sdz"), ClassBlock()));
    EXPECT_FALSE(RemovableMedia::IsRemovableBlockDevice(QString(), ClassBlock()));
}

TEST(RemovableMedia, TemporaryFolderIsNotRemovable)
{
    TempDir dir;
    EXPECT_FALSE(RemovableMedia::IsOnRemovableMedia(dir.file(QStringLiteral("not/yet/there.ini"))));
    EXPECT_FALSE(RemovableMedia::IsOnRemovableMedia(QString()));
}

} // namespace
