/*
 * Keeps spare bitmaps in a doubly linked list whose head is the newest. put pushes at the head and
 * evicts from the tail, get scans from the head and unlinks its match, and clear or set_maxLength
 * dispose bitmaps. _head owns the chain through each node's next, prev is a raw back link, and
 * unlink and put keep _tail and length in step with the chain.
 */
#include "flixkit/util/FlxBitmapDataPool.h"

namespace flixkit {

std::int32_t FlxBitmapDataPool::maxLength = 8;
std::int32_t FlxBitmapDataPool::length = 0;
std::shared_ptr<FlxBitmapDataPoolNode> FlxBitmapDataPool::_head;
FlxBitmapDataPoolNode* FlxBitmapDataPool::_tail = nullptr;
platform::Rectangle FlxBitmapDataPool::_rect;

void FlxBitmapDataPool::unlink(FlxBitmapDataPoolNode* node) {
    // Keep the node alive while its neighbours are rejoined (its owner is about to drop it).
    std::shared_ptr<FlxBitmapDataPoolNode> self = node->prev ? node->prev->next : _head;
    std::shared_ptr<FlxBitmapDataPoolNode> next = node->next;
    if (next) next->prev = node->prev;
    if (node->prev)
        node->prev->next = next;
    else
        _head = next;
    // When the node was the tail, its predecessor becomes the tail (null if it was also the head).
    if (_tail == node) _tail = node->prev;
    node->prev = nullptr;
    node->next = nullptr;
    --length;
}

void FlxBitmapDataPool::removeTail() {
    if (!_tail) return;
    FlxBitmapDataPoolNode* oldest = _tail;
    // Evicted bitmaps are disposed, not handed back.
    if (oldest->bmd) oldest->bmd->dispose();
    unlink(oldest);
}

std::shared_ptr<platform::BitmapData> FlxBitmapDataPool::get(std::int32_t width, std::int32_t height,
                                                             bool transparent,
                                                             std::optional<std::uint32_t> fillColor,
                                                             bool exactSize) {
    // Walks newest to oldest, so the most recently returned fitting bitmap wins; a larger bitmap
    // is accepted unless exactSize is set.
    for (FlxBitmapDataPoolNode* node = _head.get(); node; node = node->next.get()) {
        const std::shared_ptr<platform::BitmapData>& bmd = node->bmd;
        if (!bmd || bmd->transparent() != transparent || bmd->width() < width || bmd->height() < height)
            continue;
        if (exactSize && (bmd->width() != width || bmd->height() != height)) continue;

        std::shared_ptr<platform::BitmapData> result = bmd;
        // node is not used after this; result keeps the bitmap alive once the node is released.
        unlink(node);
        if (fillColor) {
            // Only the requested area is filled; a larger reused bitmap keeps its old pixels
            // outside it.
            _rect.setTo(0, 0, width, height);
            result->fillRect(_rect, *fillColor);
        }
        return result;
    }
    return std::make_shared<platform::BitmapData>(width, height, transparent, fillColor.value_or(0xFFFFFFFF));
}

void FlxBitmapDataPool::put(std::shared_ptr<platform::BitmapData> bmd) {
    // Evicting before inserting means even a capacity of 0 keeps the most recent bitmap.
    if (length >= maxLength && _head) removeTail();
    // Example: with maxLength 2 and [B, A], putting C disposes A and leaves [C, B].
    auto node = std::make_shared<FlxBitmapDataPoolNode>(std::move(bmd), nullptr, _head);
    if (_head)
        _head->prev = node.get();
    else
        _tail = node.get();
    _head = std::move(node);
    ++length;
}

void FlxBitmapDataPool::clear() {
    // Every bitmap is disposed before any node is released.
    for (FlxBitmapDataPoolNode* node = _head.get(); node; node = node->next.get())
        if (node->bmd) node->bmd->dispose();
    // Unlink iteratively so a long list is never torn down by deep recursion.
    while (_head) {
        std::shared_ptr<FlxBitmapDataPoolNode> next = std::move(_head->next);
        _head = std::move(next);
    }
    _tail = nullptr;
    length = 0;
}

std::int32_t FlxBitmapDataPool::set_maxLength(std::int32_t value) {
    // A negative value empties the pool, since the loop stops once _tail is null.
    if (value != maxLength) {
        while (length > value && _tail) removeTail();
    }
    maxLength = value;
    return value;
}

void FlxBitmapDataPool::resetStatics() {
    clear();
    maxLength = 8;
    _rect = platform::Rectangle();
}

} // namespace flixkit
