#pragma once
// The play state's debris emitters, made when the wave is set up and handed out in turn, so a long
// wave does not pile up one emitter per burst. Each kind keeps a small ring; a burst takes the
// ring's next emitter, which stops whatever it still showed and starts again.
#include <cstdint>
#include <string>
#include <vector>

#include "flixkit/Ref.h"

namespace flixkit {
class FlxEmitter;
class FlxState;
} // namespace flixkit

namespace skorvex {

class DebrisPool {
public:
    enum class Kind { CHUNKS, BLOOD, MONEY, OBJECT };

    // Adds every emitter to the state, after whatever the state holds already.
    explicit DebrisPool(flixkit::FlxState& state);

    // The next emitter of a kind, killed and emptied of its particles' pictures' uses, ready to be
    // filled; null when this build has no particle emitter.
    flixkit::Ref<flixkit::FlxEmitter> next(Kind kind);
    // How many emitters a kind has (for tests and measurements).
    std::size_t size(Kind kind) const;

    void destroy();

private:
    struct Ring {
        std::vector<flixkit::Ref<flixkit::FlxEmitter>> emitters;
        std::size_t next = 0;
    };
    Ring _rings[4];
};

} // namespace skorvex
