/*
 * Checks the camera's per-frame draw stack, a chain of items from _headOfDrawStack that each
 * gather quad floats for one graphic, tint, blend and smoothing setting. render() turns the chain
 * into tile batches on the camera canvas and counts them in TileSheetExt::_DRAWCALLS. Each test
 * starts a frame with beginFrame, asks for items through getDrawStackItem, writes quads with
 * appendQuad, then renders and inspects the batches. Items not used after a clear sit on a static
 * spare list under FlxCamera::_storageHead, which every camera shares, so the tests walk both the
 * chain and that list.
 */
#include <gtest/gtest.h>

#include <set>

#include "flixkit/CameraTestSupport.h"
#include "flixkit/system/layer/DrawStackItem.h"
#include "platform/display/Tilesheet.h"

using namespace flixkit;
using cameratest::appendQuad;
using cameratest::makeGraphic;
using cameratest::tileBatches;

namespace {

class DrawStackTest : public ::testing::Test {
protected:
    // Held as a fixture member, so it lives for the whole of each test.
    cameratest::EngineGuard engine;

    // Clears the stack and the canvas as the frame's start does.
    static void beginFrame(FlxCamera& camera) {
        camera.clearDrawStack();
        camera.canvas->graphics()->clear();
    }

    // Walks the next links from the head, so it gives the number of items the camera uses this
    // frame; the spare list is counted separately by spareCount.
    static int chainLength(const FlxCamera& camera) {
        int n = 0;
        for (auto item = camera._headOfDrawStack; item; item = item->next) ++n;
        return n;
    }

    // The spare list is static on FlxCamera, so this count takes in items released by any camera.
    static int spareCount() {
        int n = 0;
        for (auto item = FlxCamera::_storageHead; item; item = item->next) ++n;
        return n;
    }
};

} // namespace

TEST_F(DrawStackTest, NewItemIsEmpty) {
    DrawStackItem item;
    EXPECT_EQ(item.graphics, nullptr);
    EXPECT_TRUE(item.drawData.empty());
    EXPECT_EQ(item.position, 0);
    EXPECT_EQ(item.next, nullptr);
    EXPECT_FALSE(item.colored);
    EXPECT_EQ(item.blending, 0);
    EXPECT_FALSE(item.initialized);
    EXPECT_FALSE(item.antialiasing);
}

// Keeping the float array and the tint and blend state lets a reused item write into storage that
// already has its size.
TEST_F(DrawStackTest, ResetKeepsFlagsArrayAndLinkDisposeDropsThem) {
    DrawStackItem item;
    item.graphics = makeGraphic("A");
    item.colored = true;
    item.blending = 0x10000;
    item.antialiasing = true;
    item.initialized = true;
    item.drawData.assign(16, 1.0);
    item.position = 16;
    item.next = std::make_shared<DrawStackItem>();

    item.reset();
    EXPECT_EQ(item.graphics, nullptr);
    EXPECT_FALSE(item.initialized);
    EXPECT_FALSE(item.antialiasing);
    EXPECT_EQ(item.position, 0);
    EXPECT_TRUE(item.colored);
    EXPECT_EQ(item.blending, 0x10000);
    EXPECT_EQ(item.drawData.size(), 16u);
    EXPECT_NE(item.next, nullptr);

    item.dispose();
    EXPECT_TRUE(item.drawData.empty());
    EXPECT_EQ(item.next, nullptr);
}

TEST_F(DrawStackTest, OnlyTheCurrentItemIsMatched) {
    FlxCamera camera;
    const auto a = makeGraphic("A");
    const auto b = makeGraphic("B");

    // A, B, A: three items, three draw calls.
    beginFrame(camera);
    // Each untinted quad here takes 8 floats in its item.
    for (const auto& g : {a, b, a}) appendQuad(camera.getDrawStackItem(g, false, 0), 1, 2);
    EXPECT_EQ(chainLength(camera), 3);
    camera.render();
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 3);
    const auto batches = tileBatches(camera);
    ASSERT_EQ(batches.size(), 3u);
    // Batches come out in chain order, so the tables run A, B, A.
    EXPECT_EQ(batches[0].table, a->get_tilesheet()->tileSheet->table());
    EXPECT_EQ(batches[1].table, b->get_tilesheet()->tileSheet->table());
    EXPECT_EQ(batches[2].table, a->get_tilesheet()->tileSheet->table());

    // A, A, B: two items; the first request of a frame gets the head whatever it held.
    beginFrame(camera);
    const auto head = camera._headOfDrawStack;
    const auto first = camera.getDrawStackItem(a, false, 0);
    EXPECT_EQ(first, head);
    appendQuad(first, 0, 0);
    const auto second = camera.getDrawStackItem(a, false, 0);
    EXPECT_EQ(second, first);
    appendQuad(second, 0, 0);
    appendQuad(camera.getDrawStackItem(b, false, 0), 0, 0);
    EXPECT_EQ(chainLength(camera), 2);
    // Both A quads went into the head: 2 quads × 8 floats = 16.
    EXPECT_EQ(head->position, 16);
}

// Each call differs from the one before it in just one setting, and each difference must start a
// new item.
TEST_F(DrawStackTest, TintBlendAndSmoothingSplitItemsAndSetFlags) {
    FlxCamera camera;
    const auto a = makeGraphic("A");
    beginFrame(camera);
    const auto plain = camera.getDrawStackItem(a, false, 0);
    appendQuad(plain, 0, 0);
    const auto tinted = camera.getDrawStackItem(a, true, 0);
    appendQuad(tinted, 0, 0);
    const auto added = camera.getDrawStackItem(a, true, platform::Tilesheet::TILE_BLEND_ADD);
    appendQuad(added, 0, 0);
    const auto smooth = camera.getDrawStackItem(a, true, platform::Tilesheet::TILE_BLEND_ADD, true);
    appendQuad(smooth, 0, 0);
    EXPECT_NE(plain, tinted);
    EXPECT_NE(tinted, added);
    EXPECT_NE(added, smooth);
    // One untinted quad takes 8 floats and one tinted quad takes 11, so tint adds 3 floats per
    // quad.
    EXPECT_EQ(plain->position, 8);
    EXPECT_EQ(tinted->position, 11);

    camera.render();
    const auto batches = tileBatches(camera);
    ASSERT_EQ(batches.size(), 4u);
    // Tinting turns the flags from 0x18 into 0x1C, and TILE_BLEND_ADD, 0x10000, is OR'd on top of
    // that.
    EXPECT_EQ(batches[0].flags, 0x18);
    EXPECT_EQ(batches[1].flags, 0x1C);
    EXPECT_EQ(batches[2].flags, 0x1C | 0x10000);
    // The fourth argument of getDrawStackItem reaches the batch as its smooth field.
    EXPECT_FALSE(batches[2].smooth);
    EXPECT_TRUE(batches[3].smooth);
    EXPECT_EQ(batches[0].data.size(), 8u);
    EXPECT_EQ(batches[1].data.size(), 11u);
}

// Neither item asks for smoothing, yet the camera's antialiasing makes every batch smooth.
TEST_F(DrawStackTest, CameraSmoothingAppliesToEveryItem) {
    FlxCamera camera;
    camera.set_antialiasing(true);
    beginFrame(camera);
    appendQuad(camera.getDrawStackItem(makeGraphic("A"), false, 0), 0, 0);
    appendQuad(camera.getDrawStackItem(makeGraphic("B"), false, 0), 0, 0);
    camera.render();
    for (const auto& batch : tileBatches(camera)) EXPECT_TRUE(batch.smooth);
}

TEST_F(DrawStackTest, NothingDrawnIssuesNoDrawCall) {
    FlxCamera camera;
    beginFrame(camera);
    camera.render();
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 0);
    // The head survives the clear with position 0, which is what marks it as holding nothing to
    // draw.
    EXPECT_EQ(camera._headOfDrawStack->position, 0);
    EXPECT_TRUE(tileBatches(camera).empty());

    // An item that was handed out but got no quads is skipped as well.
    beginFrame(camera);
    // The item is handed out but stays at position 0, so render skips it too.
    camera.getDrawStackItem(makeGraphic("A"), false, 0);
    camera.render();
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 0);
}

TEST_F(DrawStackTest, SpareItemsAreSharedAcrossCamerasAndKeepTheirArrays) {
    FlxCamera first;
    FlxCamera second;
    std::vector<Ref<CachedGraphics>> graphics;
    for (int i = 0; i < 10; ++i) graphics.push_back(makeGraphic("G" + std::to_string(i)));

    beginFrame(first);
    // Ten different graphics in a row give ten items, and all of them stay in use, so no spares
    // are left.
    for (const auto& g : graphics) appendQuad(first.getDrawStackItem(g, false, 0), 0, 0);
    EXPECT_EQ(chainLength(first), 10);
    EXPECT_EQ(spareCount(), 0);

    beginFrame(first);
    for (int i = 0; i < 2; ++i)
        appendQuad(first.getDrawStackItem(graphics[static_cast<std::size_t>(i)], false, 0), 0, 0);
    EXPECT_EQ(chainLength(first), 2);
    // Of the ten items, two are back in use and 10 − 2 = 8 wait on the spare list.
    EXPECT_EQ(spareCount(), 8);

    // The other camera's second item is the first spare, with its float array kept.
    const auto spare = FlxCamera::_storageHead;
    beginFrame(second);
    appendQuad(second.getDrawStackItem(graphics[0], false, 0), 0, 0);
    // The tinted request takes the spare head. Its link is cut and its position is reset, but it
    // keeps its 8-float array from the earlier frame, and colored is set to match the request.
    const auto taken = second.getDrawStackItem(graphics[1], true, 0);
    EXPECT_EQ(taken, spare);
    EXPECT_EQ(taken->next, nullptr);
    EXPECT_EQ(taken->position, 0);
    EXPECT_EQ(taken->drawData.size(), 8u);
    EXPECT_TRUE(taken->colored);
    // Taking one spare leaves 8 − 1 = 7.
    EXPECT_EQ(spareCount(), 7);
}

TEST_F(DrawStackTest, FewerQuadsThanLastFrameDrawOnlyTheNewOnes) {
    FlxCamera camera;
    const auto a = makeGraphic("A");
    beginFrame(camera);
    // Three quads with the same graphic merge into the head: 3 × 8 = 24 floats.
    for (int i = 0; i < 3; ++i) appendQuad(camera.getDrawStackItem(a, false, 0), i, 0);
    camera.render();

    beginFrame(camera);
    appendQuad(camera.getDrawStackItem(a, false, 0), 42, 7);
    EXPECT_EQ(camera._headOfDrawStack->drawData.size(), 24u); // never shrinks
    camera.render();
    const auto batches = tileBatches(camera);
    ASSERT_EQ(batches.size(), 1u);
    // Only position floats reach the batch, here 8, not the 24 still held in the array from the
    // last frame.
    ASSERT_EQ(batches[0].data.size(), 8u);
    EXPECT_EQ(batches[0].data[0], 42);
    EXPECT_EQ(batches[0].data[1], 7);
}

TEST_F(DrawStackTest, RenderHandsTheQuadsOverWithoutACopy) {
    // Frame after frame, each batch holds the very buffer its item was written in, and each item
    // trades the same two buffers back and forth.
    FlxCamera camera;
    const auto a = makeGraphic("A");
    const auto b = makeGraphic("B");
    // For each item, collects every buffer address it wrote into across all frames.
    std::vector<std::set<const double*>> seen(2);
    for (int frame = 0; frame < 5; ++frame) {
        SCOPED_TRACE(frame);
        beginFrame(camera);
        for (int i = 0; i < 3; ++i) appendQuad(camera.getDrawStackItem(a, false, 0), frame, i);
        appendQuad(camera.getDrawStackItem(b, false, 0), -frame, 9);
        const DrawStackItem* first = camera._headOfDrawStack.get();
        ASSERT_NE(first->next, nullptr);
        // The addresses are read before render, because render gives each item another buffer in
        // exchange.
        const double* written[2] = {first->drawData.data(), first->next->drawData.data()};
        camera.render();
        std::vector<const platform::TileBatch*> batches;
        for (const auto& item : camera.canvas->graphics()->items())
            if (const auto* batch = std::get_if<platform::TileBatch>(&item)) batches.push_back(batch);
        ASSERT_EQ(batches.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(batches[k]->data.data(), written[k]);
            seen[k].insert(written[k]);
        }
        ASSERT_EQ(batches[0]->data.size(), 24u);
        // The third A quad starts at 2 × 8 = 16, and appendQuad writes its two numbers first, so
        // index 16 holds frame and index 17 holds 2.
        EXPECT_EQ(batches[0]->data[16], frame);
        EXPECT_EQ(batches[0]->data[17], 2);
        ASSERT_EQ(batches[1]->data.size(), 8u);
        EXPECT_EQ(batches[1]->data[0], -frame);
        EXPECT_GE(first->drawData.size(), 24u); // the buffer given back is as large
    }
    // Over five frames each item used exactly two distinct buffers, which shows it swaps with its
    // batch rather than copying.
    EXPECT_EQ(seen[0].size(), 2u);
    EXPECT_EQ(seen[1].size(), 2u);
}

TEST_F(DrawStackTest, DestroyedCameraSendsItsItemsToTheSpareList) {
    auto camera = std::make_shared<FlxCamera>();
    beginFrame(*camera);
    appendQuad(camera->getDrawStackItem(makeGraphic("A"), false, 0), 0, 0);
    appendQuad(camera->getDrawStackItem(makeGraphic("B"), false, 0), 0, 0);
    camera->destroy();
    // After destroy the head is gone and the spare list holds one item.
    EXPECT_EQ(spareCount(), 1);
    EXPECT_EQ(camera->_headOfDrawStack, nullptr);
    // With no head, the camera hands out no items, and render and clearDrawStack issue no draw
    // calls.
    EXPECT_EQ(camera->getDrawStackItem(makeGraphic("C"), false, 0), nullptr);
    camera->render();
    camera->clearDrawStack();
    EXPECT_EQ(TileSheetExt::_DRAWCALLS, 0);
}
