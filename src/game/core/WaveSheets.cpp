#include "game/core/WaveSheets.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>
#include <utility>

#include "flixkit/FlxG.h"
#include "flixkit/addons/editors/tiled/TiledMap.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "game/core/DebrisPool.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/TiledLevel.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PngDecoder.h"
#include "platform/system/System.h"

namespace skorvex {

using flixkit::CachedGraphics;
using flixkit::FlxG;
using flixkit::Ref;

namespace {

// In MapStyle's order.
constexpr const char* kSkies[] = {"assets/images/SkyBackground1.png", "assets/images/SkyBackground2.png",
                                  "assets/images/SkyBackground3.png", "assets/images/SkyBackground4.png"};
constexpr const char* kSkylines[] = {"assets/images/CitySkyline1.png", "assets/images/CitySkyline2.png",
                                     "assets/images/CitySkyline3.png", "assets/images/CitySkyline2.png"};

// What every wave's street has: drones in the sky, the pools of shards, shots, rockets (with their
// smoke), the stampede and the drone's missiles, the player, the HUD and the radar's blips, the
// rocket launcher lying about, the effects and the speech bubbles.
constexpr const char* kStreet[] = {
    "assets/images/SmallDrone.png",
    "assets/images/Shrapnel.png",
    "assets/images/GunBullet.png",
    "assets/images/EnemyBullet.png",
    "assets/images/Rocket.png",
    "assets/images/SmokeParticle.png",
    "assets/images/Redneck.png",
    "assets/images/Missile.png",
    "assets/images/Kolbo.png",
    "assets/images/HUD.png",
    "assets/images/RadarLine.png",
    "assets/images/RadarFrame.png",
    "assets/images/PercentSign.png",
    "assets/images/MapObjectiveMarker.png",
    "assets/images/LifeBlock.png",
    "assets/images/RocketLauncherPickup.png",
    "assets/images/BimboBlip.png",
    "assets/images/ClericBlip.png",
    "assets/images/LaborerBlip.png",
    "assets/images/BankerBlip.png",
    "assets/images/NiqabiBlip.png",
    "assets/images/ConvertBlip.png",
    "assets/images/BanditoBlip.png",
    "assets/images/PantherBlip.png",
    "assets/images/ExplosionFlash.png",
    "assets/images/Explosion.png",
    "assets/images/BloodBurst.png",
    "assets/images/HeadBurst.png",
    "assets/images/BulletSpark.png",
    "assets/images/BloodSplatter.png",
    "assets/images/EnemyMuzzleFlash.png",
    "assets/images/Hearts.png",
    "assets/images/PlayerMuzzleFlash.png",
    "assets/images/Exclaimations.png",
    "assets/images/ClericExclaimation.png",
};
// Only a wave with a way out has them: the health pick-ups, the helicopter, its floor and the
// exit's arrow.
constexpr const char* kWayOut[] = {"assets/images/HealthPickup.png", "assets/images/Chopper.png",
                                   "assets/images/ChopperFloor.png", "assets/images/UpArrow.png"};
// The crowd that ends a zone has the bomb aboard the helicopter.
constexpr const char* kDaisyCutter = "assets/images/DaisyCutter.png";
// A spinner for every Bimbo, and the tongues of the Clerics.
constexpr const char* kSpinner = "assets/images/Spinner.png";
constexpr const char* kClericTongue = "assets/images/ClericTongue.png";
// The arrows over the civilians where the game marks them: rescue over Bimbos and Bankers, capture
// over Laborers.
constexpr const char* kRescueArrow = "assets/images/RescueArrow.png";
constexpr const char* kCaptureArrow = "assets/images/CaptureArrow.png";
constexpr const char* kAlly[] = {"assets/images/Dorsy.png", "assets/images/AssistArrow.png"};

// Opening a file (look-up, read, header) counts as this many pixels of a step's decoding.
constexpr std::size_t kFileCost = 20'000;

void addOnce(std::vector<std::string>& sheets, std::string_view sheet) {
    if (std::find(sheets.begin(), sheets.end(), sheet) == sheets.end()) sheets.emplace_back(sheet);
}

bool among(const std::vector<std::string>& sheets, const std::string& sheet) {
    return std::find(sheets.begin(), sheets.end(), sheet) != sheets.end();
}

// The crowd that ends a zone has none of the enemies, which the next zone's first wave brings back.
bool keepsNextZonesSheets(std::int32_t Wave) {
    return Globals::endsZone(Wave) && Wave < Globals::LAST_WAVE;
}

// The entry is still the cache's under its key (the engine's statics may have been made anew).
bool cached(const Ref<CachedGraphics>& Entry) {
    return Entry && FlxG::bitmap && !Entry->key.empty() && FlxG::bitmap->get(Entry->key) == Entry;
}

} // namespace

struct WaveSheets::Work {
    struct Held {
        Ref<CachedGraphics> entry;
        // Its use count as the last set-up began.
        std::int32_t uses = 0;
    };
    // The entries this room made persistent.
    std::vector<Held> held;

    // The wave being prepared (0: none), its sheets once listed (in its first step) and the next
    // of them to look at.
    std::int32_t wave = 0;
    bool listed = false;
    std::vector<std::string> sheets;
    std::size_t next = 0;
    // The image being decoded, a few rows a step.
    std::string decoding;
    std::unique_ptr<platform::PngDecoder> decoder;

    // The sheets of the wave being set up, and those it keeps for the next zone's first wave.
    std::vector<std::string> setUpSheets;
    std::vector<std::string> keptForNext;

    void hold(const Ref<CachedGraphics>& Entry) {
        if (!Entry) return;
        for (const Held& h : held)
            if (h.entry == Entry) return;
        // Someone else keeps it: never this room's to let go.
        if (Entry->persist) return;
        Entry->persist = true;
        held.push_back({Entry, Entry->useCount});
    }

    void letGo(std::size_t Index) {
        const Ref<CachedGraphics> entry = std::move(held[Index].entry);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(Index));
        if (!cached(entry)) return;
        entry->persist = false;
        const std::string key = entry->key;
        FlxG::bitmap->remove(key);
    }

    // Lets go of every held entry whose key is not among Wanted.
    void keepOnly(const std::vector<std::string>& Wanted, const std::vector<std::string>& AlsoWanted = {}) {
        for (std::size_t i = held.size(); i-- > 0;)
            if (!cached(held[i].entry) ||
                (!among(Wanted, held[i].entry->key) && !among(AlsoWanted, held[i].entry->key)))
                letGo(i);
    }

    // The decoded image goes into the cache as add(path) would put it, held.
    void store() {
        if (decoder && decoder->done() && !decoder->failed() && FlxG::bitmap)
            if (auto bitmap = decoder->take()) hold(FlxG::bitmap->addDecoded(decoding, std::move(bitmap)));
        decoder.reset();
        decoding.clear();
    }

    // Opens the next sheet not in the cache yet (holding those that are); false when none is left.
    bool openNext(std::size_t& Spent) {
        while (next < sheets.size()) {
            const std::string& path = sheets[next++];
            if (const Ref<CachedGraphics> entry = FlxG::bitmap->get(path)) {
                hold(entry);
                continue;
            }
            const auto source = platform::Assets::resolve(path, platform::AssetType::IMAGE);
            auto bytes = source ? source->readBytes() : std::nullopt;
            Spent += kFileCost;
            if (!bytes) continue;
            auto reader = std::make_unique<platform::PngDecoder>(std::move(*bytes));
            if (reader->failed()) continue;
            decoder = std::move(reader);
            decoding = path;
            return true;
        }
        return false;
    }

    void stopPreparing() {
        decoder.reset();
        decoding.clear();
        wave = 0;
        listed = false;
        sheets.clear();
        next = 0;
    }
};

WaveSheets::Work& WaveSheets::work() {
    static Work w;
    return w;
}

const char* WaveSheets::sky(MapStyle Style) {
    return kSkies[static_cast<std::size_t>(Style)];
}

const char* WaveSheets::skyline(MapStyle Style) {
    return kSkylines[static_cast<std::size_t>(Style)];
}

const char* WaveSheets::streetLamp(MapStyle Style) {
    return Style == MapStyle::DAY || Style == MapStyle::OVERCAST ? "assets/images/StreetLamp.png"
                                                                 : "assets/images/StreetLampLit.png";
}

std::span<const char* const> WaveSheets::byChance() {
    return kAlly;
}

std::vector<std::string> WaveSheets::of(std::int32_t Wave) {
    const WaveData w(Wave);
    const MapStyle style = w.mapStyle.value_or(MapStyle::DAY);
    const bool wayOut = Wave < Globals::LAST_WAVE;
    std::vector<std::string> sheets;
    sheets.reserve(std::size(kStreet) + 32);
    addOnce(sheets, sky(style));
    addOnce(sheets, skyline(style));
    // A map that cannot be read adds none: the set-up reports it.
    try {
        for (const std::string& tiles : TiledLevel::tileSheetsOf(flixkit::TiledMap(TiledLevel::mapOf(Wave))))
            addOnce(sheets, tiles);
    } catch (const std::exception&) {
    }
    if (wayOut) addOnce(sheets, streetLamp(style));
    for (const char* sheet : kStreet) addOnce(sheets, sheet);

    for (const roster::Actor& kind : roster::rows()) {
        const auto count = kind.maxOnStreet ? kind.maxOnStreet
                           : kind.sparesPer ? kind.sparesPer
                                            : kind.placedAtStart;
        if (kind.sheet && count && w.*count > 0) addOnce(sheets, kind.sheet);
    }
    if (Globals::marksCivilians(Wave)) {
        if (w.Bimbos > 0 || w.Bankers > 0) addOnce(sheets, kRescueArrow);
        if (w.Laborers > 0) addOnce(sheets, kCaptureArrow);
    }
    if (w.maxClerics > 0) addOnce(sheets, kClericTongue);
    if (w.Bimbos > 0) addOnce(sheets, kSpinner);
    for (const char* sheet : kAlly) addOnce(sheets, sheet);
    if (wayOut) {
        for (const char* sheet : kWayOut) addOnce(sheets, sheet);
        if (Globals::endsZone(Wave)) addOnce(sheets, kDaisyCutter);
    }
    for (const DebrisPool::Sheet& chunks :
         {DebrisPool::clericChunks, DebrisPool::pantherChunks, DebrisPool::imfGoonChunks,
          DebrisPool::banditoChunks, DebrisPool::niqabiChunks, DebrisPool::convertChunks,
          DebrisPool::laborerChunks, DebrisPool::headChunks, DebrisPool::bloodDrops, DebrisPool::banknotes})
        addOnce(sheets, chunks.image);
    for (const DebrisPool::Item& item : DebrisPool::items) {
        addOnce(sheets, item.first.image);
        addOnce(sheets, item.second.image);
    }
    return sheets;
}

void WaveSheets::prepare(std::int32_t Wave) {
    Work& w = work();
    w.stopPreparing();
    w.wave = Wave;
}

bool WaveSheets::prepareStep(std::size_t PixelBudget) {
    Work& w = work();
    if (w.wave == 0 || !FlxG::bitmap) return false;
    if (!w.listed) {
        // A step of its own: the map is read here.
        w.sheets = of(w.wave);
        w.listed = true;
        w.keepOnly(w.sheets);
        return true;
    }
    std::size_t spent = 0;
    while (spent < PixelBudget) {
        if (!w.decoder) {
            if (!w.openNext(spent)) return false;
            // Opening counts against the budget too.
            continue;
        }
        const std::size_t before = w.decoder->decodedPixels();
        w.decoder->step(PixelBudget - spent);
        spent += std::max<std::size_t>(w.decoder->decodedPixels() - before, 1);
        if (w.decoder->done()) w.store();
    }
    return w.decoder || w.next < w.sheets.size();
}

void WaveSheets::beginSetUp(std::int32_t Wave) {
    Work& w = work();
    const bool prepared = w.wave == Wave && w.listed;
    // What was read of an image already is not read again.
    if (prepared && w.decoder) {
        w.decoder->finish();
        w.store();
    }
    w.setUpSheets = prepared ? std::move(w.sheets) : of(Wave);
    w.keptForNext = keepsNextZonesSheets(Wave) ? of(Wave + 1) : std::vector<std::string>{};
    w.stopPreparing();
    if (!FlxG::bitmap) return;
    w.keepOnly(w.setUpSheets, w.keptForNext);
    for (Work::Held& h : w.held) h.uses = h.entry->useCount;
}

void WaveSheets::endSetUp() {
    Work& w = work();
    if (!FlxG::bitmap) return;
    // A held sheet the set-up did not take goes, unless the crowd keeps it for the next wave. The
    // counts are compared rather than tested for zero: an object dropped without destroy() never
    // gives its use back.
    bool released = false;
    for (std::size_t i = w.held.size(); i-- > 0;) {
        const Work::Held& h = w.held[i];
        if (cached(h.entry) && (h.entry->useCount > h.uses || among(w.keptForNext, h.entry->key))) continue;
        w.letGo(i);
        released = true;
    }
    // What the set-up decoded itself stays too.
    for (const std::string& sheet : w.setUpSheets) w.hold(FlxG::bitmap->get(sheet));
    w.setUpSheets.clear();
    w.keptForNext.clear();
    // What the others held goes back to the system, as at a switch of state: the wave would
    // otherwise carry it as spare heap.
    if (released) platform::System::releaseFreeMemory();
}

void WaveSheets::releaseAll() {
    Work& w = work();
    w.stopPreparing();
    w.setUpSheets.clear();
    w.keptForNext.clear();
    for (std::size_t i = w.held.size(); i-- > 0;) w.letGo(i);
}

std::vector<std::string> WaveSheets::held() {
    std::vector<std::string> keys;
    for (const Work::Held& h : work().held)
        if (cached(h.entry)) keys.push_back(h.entry->key);
    return keys;
}

void WaveSheets::resetStatics() {
    Work& w = work();
    w.stopPreparing();
    w.held.clear();
    w.setUpSheets.clear();
    w.keptForNext.clear();
}

} // namespace skorvex
