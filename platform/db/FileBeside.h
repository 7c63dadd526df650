#pragma once

#include <QString>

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
