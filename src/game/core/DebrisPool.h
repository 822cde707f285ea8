#pragma once
// The play state's debris emitters, made when the wave is set up and handed out in turn, so a long
// wave does not pile up one emitter per burst. Each kind keeps a small ring; a burst takes the
// ring's next emitter, which stops whatever it still showed and starts again.
//
// Loading a picture onto a particle builds frame keys and animation lists, so the particles wear
// their pictures from set-up on: chunks have one ring per chunk sheet, tossed items one ring per
// item (its pair, where a victim drops two, worn by the second particle), and blood drops and
// banknotes never change.
#include <cstdint>
#include <string_view>
#include <vector>

#include "flixkit/Ref.h"

namespace flixkit {
class FlxEmitter;
class FlxParticle;
class FlxSprite;
class FlxState;
} // namespace flixkit

namespace skorvex {

class DebrisPool {
public:
    enum class Kind { CHUNKS, BLOOD, MONEY, OBJECT };

    // A sprite sheet of debris: the image and its frame size.
    struct Sheet {
        const char* image;
        std::int32_t w, h;
    };
    // The chunks bodies burst into (each class's is in its roster row).
    static constexpr Sheet clericChunks{"assets/images/ClericChunks.png", 64, 64},
                           pantherChunks{"assets/images/PantherChunks.png", 64, 64},
                           imfGoonChunks{"assets/images/IMFGoonChunks.png", 64, 64},
                           banditoChunks{"assets/images/BanditoChunks.png", 64, 64},
                           niqabiChunks{"assets/images/NiqabiChunks.png", 32, 42},
                           convertChunks{"assets/images/ConvertChunks.png", 32, 42},
                           laborerChunks{"assets/images/LaborerChunks.png", 32, 32},
                           headChunks{"assets/images/HeadChunks.png", 48, 48};
    static constexpr Sheet bloodDrops{"assets/images/BloodParticles.png", 16, 16};
    static constexpr Sheet banknotes{"assets/images/Cash.png", 12, 12};
    static constexpr std::int32_t chunkCount = 8, dropCount = 25;
    // The chunk sheets: the seven bodies' and the head's.
    static constexpr std::size_t sheetCount = 8;
    // The items a victim can drop, each with what drops beside it when a victim drops two.
    struct Item {
        Sheet first, second;
    };
    static constexpr Sheet pistol{"assets/images/Pistol.png", 44, 22}, uzi{"assets/images/Uzi.png", 38, 24},
                           briefcase{"assets/images/Briefcase.png", 48, 28}, ak{"assets/images/AK.png", 80, 28},
                           g3{"assets/images/G3.png", 86, 34}, rifle{"assets/images/AssaultRifle.png", 92, 32},
                           launcher{"assets/images/RocketLauncher.png", 78, 28};
    static constexpr std::size_t itemCount = 7;
    static constexpr Item items[itemCount] = {{pistol, pistol}, {uzi, briefcase},   {ak, ak},
                                              {briefcase, briefcase}, {g3, g3}, {rifle, launcher},
                                              {launcher, launcher}};

    // Adds every emitter to the state, after whatever the state holds already.
    explicit DebrisPool(flixkit::FlxState& state);

    // The next emitter of a kind, killed, ready to be filled; null when this build has no particle
    // emitter. Chunks come from the ring of the picture's sheet (an unknown picture: the last
    // sheet's). A tossed item comes from its item's ring, an idle emitter first; an unknown item
    // (or none) gets no emitter, so it stops no toss in flight.
    flixkit::Ref<flixkit::FlxEmitter> next(Kind kind, const char* picture = nullptr);
    // How many emitters a kind has (for tests and measurements).
    std::size_t size(Kind kind) const;

    void destroy();

    // Whether the sprite shows the image cut into frames of w × h.
    static bool wears(const flixkit::FlxSprite& sprite, const char* image, std::int32_t w, std::int32_t h);
    // The particle shows frame `frame` of the sheet as its one-frame animation "none".
    static void wearChunk(flixkit::FlxParticle& particle, const Sheet& sheet, std::int32_t frame);
    // The particle shows the banknote sheet with its looping animation "float".
    static void wearBanknote(flixkit::FlxParticle& particle);
    // The particle shows the whole image, unanimated.
    static void wearItem(flixkit::FlxParticle& particle, const Sheet& item);

private:
    struct Ring {
        std::vector<flixkit::Ref<flixkit::FlxEmitter>> emitters;
        std::size_t next = 0;
    };
    // Null for an item without a ring.
    Ring* ringOf(Kind kind, const char* picture);
    Ring _rings[4];
    // The chunk rings, one per chunk sheet (_rings[CHUNKS] stays empty).
    Ring _chunkRings[sheetCount];
    // The tossed items' rings, one per item (_rings[OBJECT] stays empty).
    Ring _itemRings[itemCount];
};

} // namespace skorvex
