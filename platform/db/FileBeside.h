#pragma once

#include <QString>

#include <memory>

// A new, empty file beside a data file that takes the data file's place with one atomic rename, or
// is removed (with a journal SQLite may have left) when the object goes before that. Its name,
// ".NAME.new-XXXXXX" beside NAME, is recognisable, so that what a killed operation left behind is
// found and removed when the data file is next opened.
class TFileBeside
{
public:
    // Raises EqrDBException when the file cannot be made.
    explicit TFileBeside(const QString& target);
    ~TFileBeside();
    TFileBeside(const TFileBeside&) = delete;
    TFileBeside& operator=(const TFileBeside&) = delete;

    const QString& Path() const { return path_; }

    // Flushes the file and renames it to target. Raises EqrDBException when the flush or the rename
    // fails (target is then as it was). Once renamed, the file stands: a failed flush of the folder
    // (which only risks the rename across a power cut) is a warning on the log, not a failure.
    void ReplaceTarget(const QString& target);

    // Removes the leftovers of operations on target that were killed before their rename: the
    // temporary files, those made for them in turn, and their journals. Only the one who holds target
    // exclusively may call it.
    static void RemoveLeftovers(const QString& target);

private:
    QString path_;
};

// The file a TUnnamedFileBeside writes to.
enum class TFileBesideKind {
    // One without a name where the file system makes such files, else a TFileBeside.
    UnnamedWherePossible,
    // A TFileBeside, as on a file system that makes no unnamed files (vfat, NFS).
    Named,
};

// A new file for target's folder that has no name while it is written (O_TMPFILE): a process killed, or
// a machine cut off, before ReplaceTarget leaves nothing behind. Where the file system makes no unnamed
// files, or /proc, through which such a file gets its name, is missing, a TFileBeside stands in, whose
// leftovers its callers remove before they write.
class TUnnamedFileBeside
{
public:
    // Raises EqrDBException when no file can be made.
    explicit TUnnamedFileBeside(
        const QString& target, TFileBesideKind kind = TFileBesideKind::UnnamedWherePossible);
    ~TUnnamedFileBeside();
    TUnnamedFileBeside(const TUnnamedFileBeside&) = delete;
    TUnnamedFileBeside& operator=(const TUnnamedFileBeside&) = delete;

    // The descriptor to write to, open for writing; it stays the object's.
    int Handle() const { return handle_; }

    // Flushes the file, gives it a temporary name beside target and renames that over target, so that
    // an entry at target (a link too) is replaced, never followed. Raises EqrDBException when that
    // fails (target is then as it was).
    void ReplaceTarget(const QString& target);

private:
    int handle_ = -1;
    std::unique_ptr<TFileBeside> named_;
};
