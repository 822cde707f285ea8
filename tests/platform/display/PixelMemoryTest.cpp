#include "platform/display/PixelMemory.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display/BitmapData.h"

#if defined(__linux__)
namespace pixelmemorytest {
// Whether the page at `at` is mapped (mincore refuses an address outside every mapping).
bool mapped(const void* at) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    unsigned char resident = 0;
    void* start = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(at) & ~(page - 1));
    return mincore(start, page, &resident) == 0 || errno != ENOMEM;
}
} // namespace pixelmemorytest

// A big sheet's pixels are a mapping of their own, starting on a large-page boundary, and it is gone
// with the bitmap: nothing else shares memory that was advised to take large pages.
TEST(PixelMemory, BigBlocksAreMappingsOfTheirOwnThatLeaveWithThem) {
    constexpr std::size_t kBytes = std::size_t{5} << 20;
    void* block = platform::pixelmemory::allocate(kBytes);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (std::uintptr_t{2} << 20), 0u);
    std::memset(block, 0x5A, kBytes);
    EXPECT_TRUE(pixelmemorytest::mapped(static_cast<char*>(block) + kBytes - 1));
    platform::pixelmemory::release(block, kBytes);
    EXPECT_FALSE(pixelmemorytest::mapped(block));
    EXPECT_FALSE(pixelmemorytest::mapped(static_cast<char*>(block) + kBytes - 1));

    const std::uint32_t* pixels = nullptr;
    {
        platform::BitmapData sheet(2048, 1024, true, 0xFF102030u);
        pixels = sheet.pixels();
        EXPECT_EQ(sheet.getPixel32(2047, 1023), 0xFF102030u);
        EXPECT_TRUE(pixelmemorytest::mapped(pixels));
    }
    EXPECT_FALSE(pixelmemorytest::mapped(pixels));
}
#endif

// Small blocks come from the heap and behave as any vector's storage.
TEST(PixelMemory, SmallBlocksHoldTheirValues) {
    platform::BitmapData::Pixels pixels(100, 0xABCDEF01u);
    pixels.resize(300, 7);
    EXPECT_EQ(pixels[99], 0xABCDEF01u);
    EXPECT_EQ(pixels[299], 7u);
    const platform::BitmapData::Pixels copy = pixels;
    EXPECT_EQ(copy, pixels);
}
