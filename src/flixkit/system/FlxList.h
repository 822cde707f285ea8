#pragma once
// One link of the singly linked object lists held by quad tree nodes. Released links go to a pool
// of their own, so rebuilding a tree for every overlap query allocates nothing once it has grown.
#include <cstdint>

#include "flixkit/FlxObject.h"
#include "flixkit/Ref.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class FlxList : public IFlxDestroyable, public std::enable_shared_from_this<FlxList> {
public:
    // Links in the pool, and the pool's top (chained through next).
    static std::int32_t _NUM_CACHED_FLX_LIST;
    static Ref<FlxList> _cachedListsHead;

    // A link from the pool when it holds one, else a new one; its object is null.
    static Ref<FlxList> recycle();
    // Empties the pool.
    static void clearCache();

    Ref<FlxObject> object;
    Ref<FlxList> next;
    bool exists = true;

    // Releases this link and every link behind it into the pool; a released link ignores a second
    // release.
    void destroy() override;
};

} // namespace flixkit
