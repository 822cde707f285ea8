/*
 * Builds every debris emitter up front and hands them out in turn. The constructor fills one ring
 * per chunk sheet, one ring each for blood drops and banknotes, and one ring per tossed item. Each
 * particle is dressed with its picture before the particle and the emitter are killed, and each
 * emitter is added to the state. next() finds the ring through ringOf and advances that ring's
 * cursor. The wear helpers skip loading when a particle already shows the right sheet and
 * animation, so calling them again builds nothing new.
 */
#include "game/core/DebrisPool.h"

#include <string>

#include "flixkit/FlxState.h"
#include "flixkit/animation/FlxAnimation.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "game/core/EngineParts.h"

namespace skorvex {

namespace {
// Enough for the busiest moments (a stampede through a crowd), few enough to stay cheap to draw.
// Chunks: per chunk sheet; tossed items: per item (a tossed item flies for three seconds).
constexpr std::size_t ringSizes[] = {12, 32, 6, 6};
// Particles per emitter of each kind: 8 chunks, 25 drops, up to 20 notes, 2 tossed items.
constexpr std::int32_t particleCounts[] = {DebrisPool::chunkCount, DebrisPool::dropCount, 20, 2};

// The head sheet sits last, which makes it the fallback in ringOf for any picture that matches no
// earlier sheet; _chunkRings uses the same positions.
constexpr DebrisPool::Sheet chunkSheets[DebrisPool::sheetCount] = {
    DebrisPool::clericChunks,  DebrisPool::pantherChunks, DebrisPool::imfGoonChunks, DebrisPool::banditoChunks,
    DebrisPool::niqabiChunks,  DebrisPool::convertChunks, DebrisPool::laborerChunks, DebrisPool::headChunks,
};

// True only when the named animation exists and plays exactly the one given frame; a sprite
// without an animation controller, or an unknown name, gives false.
bool hasOneFrameAnimation(const flixkit::FlxSprite& sprite, const char* name, std::int32_t frame) {
    if (!sprite.animation) return false;
    const auto anim = sprite.animation->get(name);
    return anim && anim->_frames && anim->_frames->size() == 1 && anim->_frames->front() == frame;
}
} // namespace

DebrisPool::DebrisPool(flixkit::FlxState& state) {
    // Each particle is made invisible, added, then killed, so an emitter starts with every
    // particle dead and nothing shows until a burst revives it. For an item emitter, particle 0
    // wears the item and particle 1 its pair.
    auto makeEmitter = [&state](Ring& ring, Kind kind, const Sheet* chunks, const Item* item = nullptr) {
        // particleCounts and ringSizes are indexed by Kind, so their order must follow the enum:
        // CHUNKS, BLOOD, MONEY, OBJECT.
        const std::int32_t count = particleCounts[static_cast<std::size_t>(kind)];
        auto emitter = std::make_shared<flixkit::FlxEmitter>(0, 0, count);
        for (std::int32_t p = 0; p < count; ++p) {
            auto particle = std::make_shared<flixkit::FlxParticle>();
            // Chunk p and blood drop p both show frame p of their sheet: frames 0 to 7 for chunks,
            // 0 to 24 for drops.
            if (chunks)
                wearChunk(*particle, *chunks, p);
            else if (kind == Kind::BLOOD)
                wearChunk(*particle, bloodDrops, p);
            else if (kind == Kind::MONEY)
                wearBanknote(*particle);
            else if (item)
                wearItem(*particle, p == 0 ? item->first : item->second);
            particle->set_visible(false);
            emitter->add(particle);
            particle->kill();
        }
        emitter->kill();
        state.add(emitter);
        ring.emitters.push_back(emitter);
    };
    // Totals: 8 sheets × 12 emitters of 8 chunks, 32 blood emitters of 25 drops, 6 banknote
    // emitters of 20, and 7 items × 6 emitters of 2.
    for (std::size_t sheet = 0; sheet < sheetCount; ++sheet)
        for (std::size_t i = 0; i < ringSizes[0]; ++i) makeEmitter(_chunkRings[sheet], Kind::CHUNKS, &chunkSheets[sheet]);
    for (Kind kind : {Kind::BLOOD, Kind::MONEY})
        for (std::size_t i = 0; i < ringSizes[static_cast<std::size_t>(kind)]; ++i)
            makeEmitter(_rings[static_cast<std::size_t>(kind)], kind, nullptr);
    for (std::size_t item = 0; item < itemCount; ++item)
        for (std::size_t i = 0; i < ringSizes[static_cast<std::size_t>(Kind::OBJECT)]; ++i)
            makeEmitter(_itemRings[item], Kind::OBJECT, nullptr, &items[item]);
}

DebrisPool::Ring* DebrisPool::ringOf(Kind kind, const char* picture) {
    if (kind == Kind::OBJECT) {
        for (std::size_t item = 0; item < itemCount; ++item)
            if (picture && std::string_view(picture) == items[item].first.image) return &_itemRings[item];
        return nullptr;
    }
    if (kind != Kind::CHUNKS) return &_rings[static_cast<std::size_t>(kind)];
    // The loop stops before the last sheet because an unmatched or null picture gets that sheet's
    // ring anyway.
    for (std::size_t sheet = 0; sheet + 1 < sheetCount; ++sheet)
        if (picture && std::string_view(picture) == chunkSheets[sheet].image) return &_chunkRings[sheet];
    return &_chunkRings[sheetCount - 1];
}

flixkit::Ref<flixkit::FlxEmitter> DebrisPool::next(Kind kind, const char* picture) {
    Ring* ring = ringOf(kind, picture);
    const std::size_t n = ring ? ring->emitters.size() : 0;
    // n is 0 for an item with no ring and for any ring emptied by destroy.
    if (n == 0) return nullptr;
    std::size_t pick = ring->next;
    // Only tossed items look for a dead emitter, starting at the cursor. Example: 6 emitters,
    // cursor 4, emitters 4 and 5 alive, 0 dead: pick is 0 and the cursor becomes 1. If all are
    // alive, the cursor's own emitter is taken.
    if (kind == Kind::OBJECT)
        for (std::size_t k = 0; k < n; ++k)
            if (!ring->emitters[(ring->next + k) % n]->alive) {
                pick = (ring->next + k) % n;
                break;
            }
    auto emitter = ring->emitters[pick];
    ring->next = (pick + 1) % n;
    // Killing ends any burst the emitter still shows before the caller refills it.
    emitter->kill();
    return emitter;
}

// For CHUNKS and OBJECT the shared ring stays empty, so the count is the sum over the per-sheet or
// per-item rings.
std::size_t DebrisPool::size(Kind kind) const {
    std::size_t n = _rings[static_cast<std::size_t>(kind)].emitters.size();
    if (kind == Kind::CHUNKS)
        for (const Ring& ring : _chunkRings) n += ring.emitters.size();
    if (kind == Kind::OBJECT)
        for (const Ring& ring : _itemRings) n += ring.emitters.size();
    return n;
}

// Afterwards next returns null for every kind and size returns 0.
void DebrisPool::destroy() {
    for (Ring& ring : _rings) ring.emitters.clear();
    for (Ring& ring : _chunkRings) ring.emitters.clear();
    for (Ring& ring : _itemRings) ring.emitters.clear();
}

// A sprite with no cached graphics never matches.
bool DebrisPool::wears(const flixkit::FlxSprite& sprite, const char* image, std::int32_t w, std::int32_t h) {
    return sprite.cachedGraphics && sprite.cachedGraphics->key == image && sprite.frameWidth == w &&
           sprite.frameHeight == h;
}

void DebrisPool::wearChunk(flixkit::FlxParticle& particle, const Sheet& sheet, std::int32_t frame) {
    if (wears(particle, sheet.image, sheet.w, sheet.h) && hasOneFrameAnimation(particle, "none", frame)) return;
    particle.loadGraphic(std::string(sheet.image), true, sheet.w, sheet.h);
    particle.animation->add("none", {frame}, 1, false);
}

void DebrisPool::wearBanknote(flixkit::FlxParticle& particle) {
    // For banknotes only the presence of "float" is checked, not its frames.
    if (wears(particle, banknotes.image, banknotes.w, banknotes.h) && particle.animation->get("float")) return;
    particle.loadGraphic(std::string(banknotes.image), true, banknotes.w, banknotes.h);
    // "float" steps through frames 0, 1, 2, 1 at a rate of 4 and loops.
    particle.animation->add("float", {0, 1, 2, 1}, 4, true);
}

void DebrisPool::wearItem(flixkit::FlxParticle& particle, const Sheet& item) {
    // Items are never animated, so a matching picture and frame size are enough to skip the load.
    if (wears(particle, item.image, item.w, item.h)) return;
    particle.loadGraphic(std::string(item.image), false, item.w, item.h);
}

} // namespace skorvex
