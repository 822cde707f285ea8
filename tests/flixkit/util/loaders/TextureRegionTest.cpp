/*
 * Checks how a texture region sets up its grid on a cached image: the size defaults, the grid
 * counts, cloning and destroy.
 */
#include "flixkit/util/loaders/TextureRegion.h"

#include <gtest/gtest.h>

#include "flixkit/system/GraphicsTestSupport.h"
#include "flixkit/util/loaders/CachedGraphics.h"

using namespace flixkit;

namespace {

Ref<CachedGraphics> entry100x40() {
    return std::make_shared<CachedGraphics>("r", graphicstest::pattern(100, 40));
}

TEST(TextureRegionTest, TakesTheBitmapsSizeWhenNoneIsGiven) {
    const auto entry = entry100x40();
    const TextureRegion whole(entry);
    EXPECT_EQ(whole.data, entry);
    EXPECT_EQ(whole.region->startX, 0);
    EXPECT_EQ(whole.region->width, 100);
    EXPECT_EQ(whole.region->height, 40);
    EXPECT_EQ(whole.region->get_numTiles(), 1);

    // The start point is not subtracted from the size.
    const TextureRegion offset(entry, 10, 10);
    EXPECT_EQ(offset.region->startX, 10);
    EXPECT_EQ(offset.region->startY, 10);
    EXPECT_EQ(offset.region->width, 100);
    EXPECT_EQ(offset.region->height, 40);

    // Three columns of 16 with gaps of 1 fill the width of 50 exactly; a third row of 8 with gaps
    // of 2 would need 28 of the 20.
    const TextureRegion grid(entry, 2, 3, 16, 8, 1, 2, 50, 20);
    EXPECT_EQ(grid.region->get_numCols(), 3);
    EXPECT_EQ(grid.region->get_numRows(), 2);
    // Making regions does not raise the entry's use count.
    EXPECT_EQ(entry->useCount, 0);
}

TEST(TextureRegionTest, ClonesChangeIndependentlyAndDestroyLetsGo) {
    const auto entry = entry100x40();
    const auto region = std::make_shared<TextureRegion>(entry, 1, 2, 3, 4, 5, 6, 7, 8);
    // The clone gets its own region object, so changing its startX leaves the original at 1.
    const auto copy = region->clone();
    EXPECT_EQ(copy->data, entry);
    EXPECT_EQ(copy->region->spacingY, 6);
    EXPECT_EQ(copy->region->height, 8);
    copy->region->startX = 50;
    EXPECT_EQ(region->region->startX, 1);

    // destroy drops the region's references but leaves the shared entry's bitmap in place.
    region->destroy();
    EXPECT_EQ(region->data, nullptr);
    EXPECT_EQ(region->region, nullptr);
    EXPECT_NE(entry->bitmap, nullptr);
}

} // namespace
