#include "game/core/DebrisPool.h"

#include "flixkit/FlxState.h"
#include "game/core/EngineParts.h"

namespace skorvex {

namespace {
// Enough for the busiest moments (a stampede through a crowd), few enough to stay cheap to draw.
constexpr std::size_t ringSizes[] = {24, 32, 6, 16};
// Particles per emitter of each kind: 8 chunks, 25 drops, up to 20 notes, 2 tossed items.
constexpr std::int32_t particleCounts[] = {8, 25, 20, 2};
} // namespace

DebrisPool::DebrisPool(flixkit::FlxState& state) {
    for (std::size_t kind = 0; kind < 4; ++kind)
        for (std::size_t i = 0; i < ringSizes[kind]; ++i) {
            auto emitter = std::make_shared<flixkit::FlxEmitter>(0, 0, particleCounts[kind]);
            for (std::int32_t p = 0; p < particleCounts[kind]; ++p) {
                auto particle = std::make_shared<flixkit::FlxParticle>();
                particle->set_visible(false);
                emitter->add(particle);
                particle->kill();
            }
            emitter->kill();
            state.add(emitter);
            _rings[kind].emitters.push_back(emitter);
        }
}

flixkit::Ref<flixkit::FlxEmitter> DebrisPool::next(Kind kind) {
    Ring& ring = _rings[static_cast<std::size_t>(kind)];
    if (ring.emitters.empty()) return nullptr;
    auto emitter = ring.emitters[ring.next];
    ring.next = (ring.next + 1) % ring.emitters.size();
    emitter->kill();
    return emitter;
}

std::size_t DebrisPool::size(Kind kind) const { return _rings[static_cast<std::size_t>(kind)].emitters.size(); }

void DebrisPool::destroy() {
    for (Ring& ring : _rings) ring.emitters.clear();
}

} // namespace skorvex
