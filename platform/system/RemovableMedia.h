#pragma once

#include <QString>

// Whether a file lies on a medium that can be taken away (a USB stick, a memory card), so that what is
// written to it should be kept in memory and written back at once.
class RemovableMedia
{
public:
    // True when the file, or its nearest existing folder, is on a block device that the kernel marks
    // removable. False for anything it cannot tell (network and virtual file systems included).
    static bool IsOnRemovableMedia(const QString& path);

    // The kernel's mark for a block device (e.g. "sdb1") under a folder laid out like /sys/class/block;
    // a partition carries its disk's mark.
    static bool IsRemovableBlockDevice(const QString& deviceName, const QString& classBlockFolder);
};
