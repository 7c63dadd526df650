// Every benchmark measures the program's code under the memory policy the program sets first thing
// at start (TProcessMemory), here set before main.
#include "ProcessMemory.h"

namespace
{

[[maybe_unused]] const bool kProgramMemoryPolicy = (TProcessMemory::KeepFreedMemoryForReuse(), true);

} // namespace
