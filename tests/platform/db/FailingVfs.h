#pragma once

// While alive, the default SQLite file layer of this process: the default one, except that once
// a budget of writes is spent every further write fails as on a full disk, and once a budget of
// syncs is spent every further sync fails as on a failing disk.
class TFailingVfs
{
public:
    TFailingVfs();
    ~TFailingVfs();
    TFailingVfs(const TFailingVfs&) = delete;
    TFailingVfs& operator=(const TFailingVfs&) = delete;

    // Lets this many more writes through, then fails the rest; a negative budget never fails.
    void FailWritesAfter(int writes);
    // Writes let through since the last FailWritesAfter.
    int WritesDone() const;
    // Lets this many more syncs through, then fails the rest; a negative budget never fails.
    void FailSyncsAfter(int syncs);
    int SyncsDone() const;
};
