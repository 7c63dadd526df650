#include "ProcessMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

// A block below the mapping threshold comes from the heap and stays there once freed, ready for the
// next one, where the library's starting thresholds would map it and give it back at once.
TEST(ProcessMemory, FreedLargeBlocksStayWithTheProcess)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator stands in for the C library's";
#endif
    TProcessMemory::KeepFreedMemoryForReuse();
    constexpr std::size_t kBlock = std::size_t {24} * 1024 * 1024;

    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore) << "the block was mapped on its own";

    std::free(block);
    EXPECT_GE(mallinfo2().fordblks, kBlock) << "the freed block went back to the system";
}
