/*
 * Implements the camera manager over a single CameraList that is also published as
 * FlxCamera::defaultCameras. add and remove keep each camera's ID equal to its list index and
 * place its display sprite on the game display below the input container. reset empties the list,
 * destroys the old cameras and installs a new main camera. The per-frame calls lock, render and
 * unlock skip cameras that do not exist or are hidden, while the per-step update skips only
 * cameras that do not exist. properties() exposes all of this to reflection with the header's
 * defaults.
 */
#include "flixkit/system/frontEnds/CameraFrontEnd.h"

#include <algorithm>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "platform/display/Sprite.h"

namespace flixkit {

namespace {

bool drawable(const Ref<FlxCamera>& camera) {
    // Used by lock, render and unlock; update checks only exists.
    return camera && camera->exists && camera->visible;
}

// Removes the display sprite from the game's display, when it is there.
void takeOffDisplay(const Ref<FlxCamera>& camera) {
    if (!camera || !camera->flashSprite || !FlxG::game) return;
    // A sprite whose parent is not the game is left where it is.
    if (camera->flashSprite->parent() == FlxG::game.get()) FlxG::game->removeChild(camera->flashSprite.get());
}

} // namespace

CameraFrontEnd::CameraFrontEnd() : list(std::make_shared<FlxCamera::CameraList>()) {
    // The list is shared with defaultCameras before any camera is added, so both always name the
    // same cameras.
    FlxCamera::defaultCameras = list;
}

Ref<FlxCamera> CameraFrontEnd::add(const Ref<FlxCamera>& NewCamera) {
    // A null camera is returned unchanged and nothing is added.
    if (!NewCamera) return NewCamera;
    if (FlxG::game && NewCamera->flashSprite) {
        // Directly below the input container: later cameras lie above earlier ones.
        const auto& input = FlxG::game->_inputContainer;
        const bool hasInput = input && input->parent() == FlxG::game.get();
        // Example: with the game's children being [camera 0's sprite, input], the new sprite goes
        // in at index 1 and the input moves to 2. Without an input container, the sprite goes on
        // top.
        const int index = hasInput ? FlxG::game->getChildIndex(input.get()) : FlxG::game->numChildren();
        FlxG::game->addChildAt(NewCamera->flashSprite, index);
    }
    list->push_back(NewCamera);
    // The ID is the new last index: the third camera added gets 2.
    NewCamera->ID = static_cast<std::int32_t>(list->size()) - 1;
    return NewCamera;
}

void CameraFrontEnd::remove(const Ref<FlxCamera>& Camera, bool Destroy) {
    if (!Camera) return;
    const auto it = std::find(list->begin(), list->end(), Camera);
    // A camera not in the list is still renumbered around and still destroyed when Destroy is set.
    if (it != list->end()) {
        takeOffDisplay(Camera);
        list->erase(it);
    }
    // Renumbering keeps ID equal to index: removing camera 1 of three turns the former camera 2
    // into camera 1.
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]) (*list)[i]->ID = static_cast<std::int32_t>(i);
    if (Destroy) Camera->destroy();
}

void CameraFrontEnd::reset(const Ref<FlxCamera>& NewCamera) {
    // Taken out first, so that the new camera is made while FlxG::camera still names the old main
    // camera (whose background colour it takes over).
    FlxCamera::CameraList old;
    // The swap leaves the list empty while the old cameras are destroyed.
    old.swap(*list);
    for (const Ref<FlxCamera>& camera : old) {
        if (!camera) continue;
        takeOffDisplay(camera);
        camera->destroy();
    }
    Ref<FlxCamera> camera = NewCamera;
    if (!camera) camera = std::make_shared<FlxCamera>(0, 0, FlxG::width, FlxG::height, 0);
    add(camera);
    // FlxG::camera changes only after the new camera exists and is in the list.
    FlxG::camera = camera;
    // The list was empty, so add has already given ID 0; the assignment states it outright.
    camera->ID = 0;
    // Points defaultCameras at the list again.
    FlxCamera::defaultCameras = list;
}

void CameraFrontEnd::flash(std::uint32_t Color, double Duration, FlxCamera::Callback OnComplete, bool Force) {
    // flash, fade and shake each pass their arguments to every non-null camera in the list.
    for (const Ref<FlxCamera>& camera : *list)
        if (camera) camera->flash(Color, Duration, OnComplete, Force);
}

void CameraFrontEnd::fade(std::uint32_t Color, double Duration, bool FadeIn, FlxCamera::Callback OnComplete,
                          bool Force) {
    for (const Ref<FlxCamera>& camera : *list)
        if (camera) camera->fade(Color, Duration, FadeIn, OnComplete, Force);
}

void CameraFrontEnd::shake(double Intensity, double Duration, FlxCamera::Callback OnComplete, bool Force,
                           std::int32_t Direction) {
    for (const Ref<FlxCamera>& camera : *list)
        if (camera) camera->shake(Intensity, Duration, OnComplete, Force, Direction);
}

void CameraFrontEnd::lock() {
    for (const Ref<FlxCamera>& camera : *list) {
        if (!drawable(camera)) continue;
        // The draw stack and canvas are cleared before the background fill, so the frame starts
        // empty.
        camera->clearDrawStack();
        if (camera->canvas) camera->canvas->graphics()->clear();
        // bgColor is split into RGB and alpha: 0x80FF0000 fills 0xFF0000 at alpha 128 / 255 ≈
        // 0.502.
        camera->fill(camera->bgColor & 0xFFFFFFu, camera->useBgAlphaBlending,
                     (camera->bgColor >> 24) / 255.0);
    }
}

void CameraFrontEnd::render() {
    for (const Ref<FlxCamera>& camera : *list)
        if (drawable(camera)) camera->render();
}

void CameraFrontEnd::unlock() {
    for (const Ref<FlxCamera>& camera : *list)
        if (drawable(camera)) camera->drawFX();
}

void CameraFrontEnd::update() {
    // By index, holding the camera: effect callbacks may add or remove cameras.
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Holding a copy keeps the camera alive even if a callback removes it from the list.
        const Ref<FlxCamera> camera = (*list)[i];
        if (!camera || !camera->exists) continue;
        if (camera->active) camera->update();
        // Inactive cameras are still placed and have their visibility synced.
        camera->placeFlashSprite();
        if (camera->flashSprite) camera->flashSprite->visible = camera->visible;
    }
}

std::uint32_t CameraFrontEnd::get_bgColor() const {
    // With no main camera, the result is opaque black.
    return FlxG::camera ? FlxG::camera->bgColor : 0xFF000000u;
}

std::uint32_t CameraFrontEnd::set_bgColor(std::uint32_t Color) {
    // Only cameras already in the list change; the colour is returned as given.
    for (const Ref<FlxCamera>& camera : *list)
        if (camera) camera->bgColor = Color;
    return Color;
}

const PropertyTable& CameraFrontEnd::properties() {
    static const PropertyTable table =
        PropertyTable::Builder<CameraFrontEnd>(Reflectable::properties())
            .property("bgColor", &CameraFrontEnd::get_bgColor, &CameraFrontEnd::set_bgColor)
            .property(
                "list",
                [](const CameraFrontEnd& f) {
                    Dynamic cameras = Dynamic::array();
                    // A null list reads as an empty array.
                    if (f.list)
                        for (const auto& camera : *f.list) cameras.push(Dynamic(camera));
                    return cameras;
                },
                [](CameraFrontEnd& f, const Dynamic& v) {
                    if (!f.list) return;
                    // The contents are replaced in place, so defaultCameras sees the new cameras;
                    // IDs are not renumbered.
                    f.list->clear();
                    for (std::size_t i = 0; i < v.size(); ++i) f.list->push_back(v.at(i).as<FlxCamera>());
                })
            .method("add",
                    [](CameraFrontEnd& f, const std::vector<Dynamic>& a) {
                        return Dynamic(f.add(a.empty() ? nullptr : a[0].as<FlxCamera>()));
                    })
            .method("remove",
                    [](CameraFrontEnd& f, const std::vector<Dynamic>& a) {
                        // Destroy is true when the argument is missing or null.
                        f.remove(a.empty() ? nullptr : a[0].as<FlxCamera>(),
                                 a.size() < 2 || a[1].isNull() || a[1].asBool());
                        return Dynamic();
                    })
            .method("reset",
                    [](CameraFrontEnd& f, const std::vector<Dynamic>& a) {
                        f.reset(a.empty() ? nullptr : a[0].as<FlxCamera>());
                        return Dynamic();
                    })
            .method("flash",
                    [](CameraFrontEnd& f, const std::vector<Dynamic>& a) {
                        // Reflection never passes a callback; Force is read from position 3
                        // because position 2 is the callback's slot.
                        f.flash(a.size() > 0 && !a[0].isNull() ? fromDynamic<std::uint32_t>(a[0])
                                                               : 0xFFFFFFFFu,
                                a.size() > 1 && !a[1].isNull() ? a[1].asFloat() : 1, nullptr,
                                a.size() > 3 && a[3].asBool());
                        return Dynamic();
                    })
            .method("fade",
                    [](CameraFrontEnd& f, const std::vector<Dynamic>& a) {
                        // FadeIn is read from position 2 and Force from position 4; position 3 is
                        // the callback's slot.
                        f.fade(a.size() > 0 && !a[0].isNull() ? fromDynamic<std::uint32_t>(a[0])
                                                              : 0xFF000000u,
                               a.size() > 1 && !a[1].isNull() ? a[1].asFloat() : 1,
                               a.size() > 2 && a[2].asBool(), nullptr, a.size() > 4 && a[4].asBool());
                        return Dynamic();
                    })
            .method("shake",
                    [](CameraFrontEnd& f, const std::vector<Dynamic>& a) {
                        // Force is true unless the argument is given and false, matching the C++
                        // default.
                        f.shake(a.size() > 0 && !a[0].isNull() ? a[0].asFloat() : 0.05,
                                a.size() > 1 && !a[1].isNull() ? a[1].asFloat() : 0.5, nullptr,
                                a.size() < 4 || a[3].isNull() || a[3].asBool(),
                                a.size() > 4 && !a[4].isNull() ? a[4].asInt() : FlxCamera::SHAKE_BOTH_AXES);
                        return Dynamic();
                    })
            .method("lock", &CameraFrontEnd::lock)
            .method("render", &CameraFrontEnd::render)
            .method("unlock", &CameraFrontEnd::unlock)
            .method("update", &CameraFrontEnd::update)
            .build();
    return table;
}

} // namespace flixkit
