#pragma once
// STAND-IN: the minimal sprite surface that the animation controller and the camera use (frame
// count, frame collection, current frame with its setter, baked-rotation step, the animation hook in
// update). The sprite's own implementation replaces this file.
#include <cstdint>
#include <memory>

#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"
#include "flixkit/animation/FlxAnimationController.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/system/layer/frames/FlxSpriteFrames.h"

namespace flixkit {

class FlxSprite : public FlxObject {
    FLX_CLASS_NAME(FlxSprite)

public:
    explicit FlxSprite(double X = 0, double Y = 0)
        : FlxObject(X, Y), animation(std::make_shared<FlxAnimationController>(this)) {}

    Ref<FlxAnimationController> animation;
    // Written through set_frame.
    Ref<FlxFrame> frame;
    std::int32_t frames = 0;
    Ref<FlxSpriteFrames> framesData;
    double bakedRotationAngle = 0;

    // Null puts the first frame back while the collection has frames.
    virtual Ref<FlxFrame> set_frame(const Ref<FlxFrame>& Frame) {
        frame = Frame;
        if (!frame && framesData && !framesData->frames.empty()) frame = framesData->frames.front();
        return frame;
    }

    void update() override {
        FlxObject::update();
        if (animation) animation->update();
    }

    void destroy() override {
        FlxObject::destroy();
        if (animation) animation->destroy();
        animation = nullptr;
        frame = nullptr;
        framesData = nullptr;
    }
};

} // namespace flixkit
