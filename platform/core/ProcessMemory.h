#pragma once

// How the program's heap gives memory back to the system.
namespace TProcessMemory
{
// Fixes the C library's thresholds for mapping large blocks on their own and for handing freed
// memory back at the values its own adjustment reaches once the program has freed a large block.
// Left to adjust, they depend on what happened to be freed before: a list of 100,000 records then
// either loads into the memory the last list left or has its columns mapped and faulted in afresh,
// a fifth of the load's time. Called once, first thing at start.
void KeepFreedMemoryForReuse();
} // namespace TProcessMemory
