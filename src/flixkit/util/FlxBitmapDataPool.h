#pragma once
// A small pool of spare bitmaps for code that needs scratch bitmaps every frame (the pixel-perfect
// collision test). It keeps the `maxLength` most recently returned bitmaps, newest first; `get`
// reuses any large enough one before making a new one. Main thread only.
//
// The pool owns the bitmaps in it; a bitmap handed out by get belongs to the caller until put back.
// It checks nothing about the bitmaps it receives: a bitmap put twice is held twice.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"

namespace flixkit {

// One pooled bitmap in the pool's doubly linked list (head = newest).
class FlxBitmapDataPoolNode {
public:
    FlxBitmapDataPoolNode(std::shared_ptr<platform::BitmapData> bmd, FlxBitmapDataPoolNode* prev,
                          std::shared_ptr<FlxBitmapDataPoolNode> next)
        : bmd(std::move(bmd)), prev(prev), next(std::move(next)) {}

    std::shared_ptr<platform::BitmapData> bmd;
    // The node nearer the head (non-owning), or null.
    FlxBitmapDataPoolNode* prev = nullptr;
    // The node nearer the tail, or null.
    std::shared_ptr<FlxBitmapDataPoolNode> next;
};

class FlxBitmapDataPool {
public:
    // Most bitmaps the pool keeps. Write through set_maxLength.
    static std::int32_t maxLength;
    // Bitmaps the pool holds now.
    static std::int32_t length;
    static std::shared_ptr<FlxBitmapDataPoolNode> _head;
    static FlxBitmapDataPoolNode* _tail;
    static platform::Rectangle _rect;

    // The newest pooled bitmap with the same transparency and at least (exactly, with exactSize) the
    // size asked for, taken out of the pool; when fillColor is given only its top-left width × height
    // is filled. Without a match, a new bitmap filled with fillColor (0xFFFFFFFF when none).
    static std::shared_ptr<platform::BitmapData> get(std::int32_t width, std::int32_t height,
                                                     bool transparent = true,
                                                     std::optional<std::uint32_t> fillColor = std::nullopt,
                                                     bool exactSize = false);
    // Hands a bitmap to the pool, disposing the oldest one when the pool is full.
    static void put(std::shared_ptr<platform::BitmapData> bmd);
    // Disposes every pooled bitmap and empties the pool.
    static void clear();
    // Changes the capacity, disposing the oldest bitmaps beyond it.
    static std::int32_t set_maxLength(std::int32_t value);

    // clear() and the start capacity of 8.
    static void resetStatics();

private:
    static void unlink(FlxBitmapDataPoolNode* node);
    static void removeTail();
};

} // namespace flixkit
