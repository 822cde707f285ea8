#pragma once
// Shared by the sprite tests: an empty graphics cache with a small staged asset library (see
// GraphicsTest), a 640 × 480 game with one main camera, and readers for what sprites append to a
// camera's draw items.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "flixkit/CameraTestSupport.h"
#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/GraphicsTestSupport.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"

namespace spritetest {

class SpriteTest : public graphicstest::GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        cameratest::resetEngine();
        flixkit::FlxG::cameras->reset();
        camera = flixkit::FlxG::camera;
        camera->clearDrawStack();
    }

    void TearDown() override {
        camera = nullptr;
        for (const auto& cam : *flixkit::FlxG::cameras->list)
            if (cam) cam->destroy();
        flixkit::FlxG::cameras->list->clear();
        cameratest::resetEngine();
        GraphicsTest::TearDown();
    }

    // The items of a camera's chain that hold quads this frame.
    static std::vector<flixkit::Ref<flixkit::DrawStackItem>> items(const flixkit::FlxCamera& cam) {
        std::vector<flixkit::Ref<flixkit::DrawStackItem>> out;
        for (auto item = cam._headOfDrawStack; item; item = item->next)
            if (item->initialized && item->position > 0) out.push_back(item);
        return out;
    }

    // The numbers written into the camera's first item this frame.
    static std::vector<double> quad(const flixkit::FlxCamera& cam, std::size_t itemIndex = 0) {
        const auto list = items(cam);
        if (itemIndex >= list.size()) return {};
        const auto& item = list[itemIndex];
        return std::vector<double>(item->drawData.begin(), item->drawData.begin() + item->position);
    }

    flixkit::Ref<flixkit::FlxCamera> camera;
};

} // namespace spritetest
