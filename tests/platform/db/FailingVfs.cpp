/*
 * Puts a wrapper around SQLite's default VFS and makes it the default, so that writes or syncs can
 * be made to fail after a chosen number of successes. xOpen pairs each file with a real one, to
 * which the other functions pass their calls; only xWrite and xSync may refuse. Limits and counts
 * are globals shared by all open files, database and journal alike, so only one TFailingVfs can be
 * in use at a time.
 */
#include "FailingVfs.h"

#include "Exception.h"

#include <sqlite3.h>

namespace
{

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs failingVfs {};
// A negative limit means none; 0 refuses the very first write.
int writeBudget = -1;
int writesDone = 0;
int syncBudget = -1;
int syncsDone = 0;

// base must come first, because SQLite's sqlite3_file pointer is cast to this type.
struct TFailingFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<TFailingFile*>(file)->real;
}

int xClose(sqlite3_file* file)
{
    sqlite3_file* inner = real(file);
    const int rc = inner->pMethods ? inner->pMethods->xClose(inner) : SQLITE_OK;
    // Frees only the real file, which xOpen allocated; the wrapper's memory belongs to SQLite.
    sqlite3_free(inner);
    return rc;
}

int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}

int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    // With a limit of 2 the third write and all later ones are refused, until FailWritesAfter
    // starts a new count. Refused writes are not counted.
    if (writeBudget >= 0 && writesDone >= writeBudget)
        return SQLITE_FULL;
    ++writesDone;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    return real(f)->pMethods->xTruncate(real(f), size);
}

int xSync(sqlite3_file* f, int flags)
{
    if (syncBudget >= 0 && syncsDone >= syncBudget)
        return SQLITE_IOERR_FSYNC;
    ++syncsDone;
    return real(f)->pMethods->xSync(real(f), flags);
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}

int xLock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}

int xUnlock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}

int xCheckReservedLock(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}

int xFileControl(sqlite3_file* f, int op, void* arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}

int xSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}

int xDeviceCharacteristics(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Journal mode DELETE needs no shared memory and no memory mapping: version 1 of the methods.
const sqlite3_io_methods failingMethods = {1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock,
    xUnlock, xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr};

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapper = reinterpret_cast<TFailingFile*>(file);
    // While this is null SQLite does not call xClose, so a failed open has to free the real file
    // itself.
    wrapper->base.pMethods = nullptr;
    wrapper->real = static_cast<sqlite3_file*>(sqlite3_malloc(realVfs->szOsFile));
    if (!wrapper->real)
        return SQLITE_NOMEM;
    const int rc = realVfs->xOpen(realVfs, name, wrapper->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(wrapper->real);
        return rc;
    }
    wrapper->base.pMethods = &failingMethods;
    return SQLITE_OK;
}

} // namespace

TFailingVfs::TFailingVfs()
{
    realVfs = sqlite3_vfs_find(nullptr);
    QR_ASSERT(realVfs != nullptr);
    // The copy keeps the real functions for whatever is not replaced below, such as deleting
    // files.
    failingVfs = *realVfs;
    failingVfs.zName = "failing";
    // SQLite allocates this many bytes per file, so it must fit the wrapper.
    failingVfs.szOsFile = sizeof(TFailingFile);
    failingVfs.xOpen = xOpen;
    failingVfs.pNext = nullptr;
    writeBudget = -1;
    writesDone = 0;
    syncBudget = -1;
    syncsDone = 0;
    QR_ASSERT(sqlite3_vfs_register(&failingVfs, 1) == SQLITE_OK);
}

TFailingVfs::~TFailingVfs()
{
    sqlite3_vfs_unregister(&failingVfs);
    // Registering the real VFS again makes it the default once more.
    sqlite3_vfs_register(realVfs, 1);
}

void TFailingVfs::FailWritesAfter(int writes)
{
    writeBudget = writes;
    // The limit counts from this call, not from construction.
    writesDone = 0;
}

int TFailingVfs::WritesDone() const
{
    return writesDone;
}

void TFailingVfs::FailSyncsAfter(int syncs)
{
    syncBudget = syncs;
    syncsDone = 0;
}

int TFailingVfs::SyncsDone() const
{
    return syncsDone;
}
