#include "ProcessMemory.h"

#include <malloc.h>

namespace
{

// The C library's own ceiling for its adjusted mapping threshold on 64-bit systems, and the trim
// threshold it pairs with it.
constexpr int kMappedFrom = 32 * 1024 * 1024;
constexpr int kTrimmedFrom = 2 * kMappedFrom;

} // namespace

void TProcessMemory::KeepFreedMemoryForReuse()
{
    // A setting the library refused leaves its own adjustment, which is only slower.
    mallopt(M_MMAP_THRESHOLD, kMappedFrom);
    mallopt(M_TRIM_THRESHOLD, kTrimmedFrom);
}
