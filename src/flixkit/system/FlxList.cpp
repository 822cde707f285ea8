#include "flixkit/system/FlxList.h"

namespace flixkit {

std::int32_t FlxList::_NUM_CACHED_FLX_LIST = 0;
Ref<FlxList> FlxList::_cachedListsHead;

namespace {

// Empties the pool before the statics above go, one link at a time: letting the chain release itself
// would recurse once per pooled link.
struct ListPoolDrain {
    ~ListPoolDrain() { FlxList::clearCache(); }
} listPoolDrain;

} // namespace

Ref<FlxList> FlxList::recycle() {
    if (_cachedListsHead) {
        Ref<FlxList> link = _cachedListsHead;
        _cachedListsHead = link->next;
        --_NUM_CACHED_FLX_LIST;
        link->exists = true;
        link->next = nullptr;
        return link;
    }
    return std::make_shared<FlxList>();
}

void FlxList::clearCache() {
    // Iterative, so a long pool cannot exhaust the stack through nested releases.
    while (_cachedListsHead) {
        Ref<FlxList> link = _cachedListsHead;
        _cachedListsHead = link->next;
        link->object = nullptr;
        link->next = nullptr;
    }
    _NUM_CACHED_FLX_LIST = 0;
}

void FlxList::destroy() {
    // Walks the chain instead of recursing: one node's list may hold thousands of links.
    Ref<FlxList> link = exists ? shared_from_this() : nullptr;
    while (link && link->exists) {
        Ref<FlxList> following = link->next;
        link->object = nullptr;
        link->exists = false;
        link->next = _cachedListsHead;
        ++_NUM_CACHED_FLX_LIST;
        _cachedListsHead = link;
        link = following;
    }
}

} // namespace flixkit
