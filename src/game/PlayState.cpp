// The play state's set-up, its step, pause and focus handling, drawing order and tear-down.
#include "game/PlayState.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/effects/FlxFlicker.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/system/FlxList.h"
#include "flixkit/system/FlxQuadTree.h"
#include "flixkit/system/FlxSound.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxPoint.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "flixkit/util/FlxTimer.h"
#include "game/actors/ArrowHighlight.h"
#include "game/actors/Bandito.h"
#include "game/actors/Banker.h"
#include "game/actors/Bimbo.h"
#include "game/actors/Chopper.h"
#include "game/actors/Cleric.h"
#include "game/actors/DaisyCutter.h"
#include "game/actors/Dorsy.h"
#include "game/actors/EnemyBullet.h"
#include "game/actors/HealthPickup.h"
#include "game/actors/IMFGoon.h"
#include "game/actors/Laborer.h"
#include "game/actors/LevelExit.h"
#include "game/actors/Missile.h"
#include "game/actors/Niqabi.h"
#include "game/actors/Panther.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerBullet.h"
#include "game/actors/Redneck.h"
#include "game/actors/Rocket.h"
#include "game/actors/RocketLauncher.h"
#include "game/actors/SuperPanther.h"
#include "game/core/ColorCycler.h"
#include "game/core/DebrisPool.h"
#include "game/core/EngineParts.h"
#include "game/core/Globals.h"
#include "game/core/Roster.h"
#include "game/core/Sounds.h"
#include "game/core/TiledLevel.h"
#include "game/core/WaveSheets.h"
#include "game/effects/BackgroundDrone.h"
#include "game/effects/Exclaimation.h"
#include "game/effects/Shrapnel.h"
#include "game/effects/SpinnerEffect.h"
#include "game/screens/ExitState.h"
#include "game/screens/GameExitState.h"
#include "game/screens/GameOverState.h"
#include "game/screens/ScreenFlow.h"
#include "platform/Std.h"
#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"

namespace skorvex {

using flixkit::FlxG;
using flixkit::FlxRandom;
using flixkit::Ref;

PlayState::PlayState(std::int32_t MaxSize) : flixkit::FlxState(MaxSize) {}

PlayState::~PlayState() {
    // The timers' callbacks hold this state by plain pointer.
    endTimers();
}

std::shared_ptr<PlayState> PlayState::self() { return std::dynamic_pointer_cast<PlayState>(shared_from_this()); }

namespace {
// A file the wave cannot do without could not be read.
struct UnreadableWaveFile : std::runtime_error {
    UnreadableWaveFile(std::string File, const std::string& What) : std::runtime_error(What), file(std::move(File)) {}
    std::string file;
};
} // namespace

void PlayState::create() {
    // A wave whose files cannot be read (a damaged map or sheet, say) is reported and the game ends;
    // the program goes on, and nothing saved is lost. An image that cannot be read throws nothing
    // (its sprite falls back to a default look), so the images the set-up missed are asked for.
    platform::Assets::clearImageFailures();
    std::string file, reason;
    try {
        setUpWave();
    } catch (const UnreadableWaveFile& e) {
        file = e.file;
        reason = e.what();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (const auto& failed = platform::Assets::imageFailures(); !failed.empty()) {
        file = failed.front().id;
        reason = "The image \"" + file + "\" could not be read: " + failed.front().reason;
    }
    if (reason.empty()) return;
    _abandoned = true;
    if (Globals::globalGameState.get() == this) Globals::globalGameState = nullptr;
    screenflow::leaveUnplayableWave(Globals::currentWave, file, reason);
}

void PlayState::setUpWave() {
    // The sheets the last wave kept and the newspaper prepared are taken, and the rest go first.
    WaveSheets::beginSetUp(Globals::currentWave);
    Globals::globalGameState = self();
    if (FlxG::sound && FlxG::sound->music && FlxG::sound->music->get_playing()) FlxG::sound->music->stop();
    waveData = std::make_shared<WaveData>(Globals::currentWave);
    pickups = std::make_shared<Group<Entity>>();
    entities = std::make_shared<Group<Entity>>();
    displayList = std::make_shared<Group<Entity>>();
    lampPosts = std::make_shared<Group<Entity>>();
    hudGroup = std::make_shared<flixkit::FlxGroup>(0);

    createSky();
    const std::string map = TiledLevel::mapOf(Globals::currentWave);
    try {
        level = std::make_shared<TiledLevel>(map);
    } catch (const std::exception& e) {
        throw UnreadableWaveFile(map, e.what());
    }
    if (level->backgroundTiles) add(level->backgroundTiles);
    createLampsAndPools();

    player = Player::create(100, 500, 500);
    displayList->add(player);
    FlxG::camera->setBounds(0, 0, Globals::WORLD_WIDTH, Globals::WORLD_HEIGHT, true);
    FlxG::camera->set_antialiasing(false);
    FlxG::camera->follow(player, flixkit::FlxCamera::STYLE_PLATFORMER);

    createHud();
    loadEntities(Globals::currentWave);
    createBanners();
    // Every element of the display stays on the screen and is drawn by the main camera only.
    const auto fixed = flixkit::FlxPoint::get(0, 0);
    const auto mainOnly = std::make_shared<flixkit::FlxObject::CameraList>(flixkit::FlxObject::CameraList{FlxG::camera});
    for (const auto& member : hudGroup->members)
        if (auto* object = dynamic_cast<flixkit::FlxObject*>(member.get())) {
            object->scrollFactor = fixed;
            object->set_cameras(mainOnly);
        }
    add(displayList);
    add(hudGroup);
    createRadarBrushes();
    _debris = std::make_shared<DebrisPool>(*this);
    effectPools();
    // Only the player flickers, one flicker at a time (a new one ends the old first).
    flixkit::FlxFlicker::preAllocate(1);
    _spareActors.reserve(64);
    makeSpareBubbles();
    makeSpinners();
    readyTweens();
    _timers.reserve(16);
    reserveQuadTreeLinks();
    _midpoint = std::make_shared<flixkit::FlxPoint>();
    giveFramePixelsToTheStreet();

    if (FlxG::sound) {
        kolboLetsGo = FlxG::sound->load("assets/sounds/LetsGo.wav", 1);
        stampedeRumble = FlxG::sound->load("assets/sounds/Stampede.wav", 1, true);
    }
    if (FlxG::sound) {
        for (const char* name : streetSounds()) FlxG::sound->cache(name);
        // A drone strike on a crowd plays a few dozen sounds at once: the sound objects, channels
        // and listener entries they take are made now, not at the busiest moment of the wave.
        if (FlxG::sound->list) FlxG::sound->prepare();
    }
    if (FlxG::cameras) FlxG::cameras->fade(0xFF000000, 1, true);
    playSound("StartGrowl");
    // Members taken out while the street steps (a tongue taken for another attack, the dead) are
    // held until the step ends: room for them now.
    constexpr std::size_t kReleasedInAStep = 64;
    reserveReleased(kReleasedInAStep);
    displayList->reserveReleased(kReleasedInAStep);
    entities->reserveReleased(kReleasedInAStep);
    // Last, after everything the set-up builds has taken its points from the pool.
    readyPointPool();
    spawnTimer = startOwnTimer(waveData->spawnFrequency, [this](flixkit::FlxTimer& t) { spawnEntities(&t); }, 0);
    WaveSheets::endSetUp();
    flixkit::FlxState::create();
}

void PlayState::createSky() {
    const MapStyle style = waveData->mapStyle.value_or(MapStyle::DAY);
    skyBackground = std::make_shared<flixkit::FlxSprite>(0, 91, std::string(WaveSheets::sky(style)));
    skyBackground->scrollFactor->set(0, 0);
    add(skyBackground);
    citySkyline =
        std::make_shared<flixkit::FlxBackdrop>(std::string(WaveSheets::skyline(style)), 0.25, 0, true, false);
    citySkyline->setPosition(0, 128);
    add(citySkyline);
    backgroundDrones = std::make_shared<Group<BackgroundDrone>>();
    for (int i = 0; i < 3; ++i) {
        const double y = 200 + 50 * i;
        const double x = FlxRandom::floatRanged(150, 8042);
        auto drone = std::make_shared<BackgroundDrone>();
        drone->setPosition(x, y);
        drone->set_facing(FlxRandom::floatRanged(0, 100) < 50 ? flixkit::FlxObject::RIGHT : flixkit::FlxObject::LEFT);
        backgroundDrones->add(drone);
    }
    add(backgroundDrones);
}

namespace {
template <class T, class Make> void fillPool(const Ref<flixkit::FlxTypedGroup<T>>& pool, std::int32_t count, Make make) {
    for (std::int32_t i = 0; i < count; ++i) {
        auto member = make();
        pool->add(member);
        member->kill();
    }
}
} // namespace

void PlayState::createLampsAndPools() {
    enemyBullets = std::make_shared<Group<EnemyBullet>>(Globals::maxEnemyBullets);
    playerBullets = std::make_shared<Group<PlayerBullet>>(Globals::maxPlayerBullets);
    playerRockets = std::make_shared<Group<Rocket>>(Globals::maxPlayerRockets);
    stampede = std::make_shared<Group<Redneck>>(Globals::stampedeCount);
    shrapnel = std::make_shared<Group<Shrapnel>>(Globals::maxShrapnelShards);
    missiles = std::make_shared<Group<Missile>>(6);

    if (Globals::currentWave != Globals::LAST_WAVE) {
        const std::string image = WaveSheets::streetLamp(waveData->mapStyle.value_or(MapStyle::DAY));
        for (int i = 0; i < 16; ++i) {
            auto lamp = std::make_shared<Entity>(150 + 512 * i, 160, 568);
            lamp->loadGraphic(image, false, 70, 408);
            lampPosts->add(lamp);
            displayList->add(lamp);
        }
    }
    fillPool(shrapnel, Globals::maxShrapnelShards, [] { return std::make_shared<Shrapnel>(); });
    fillPool(playerBullets, Globals::maxPlayerBullets, [] { return std::make_shared<PlayerBullet>(); });
    fillPool(enemyBullets, Globals::maxEnemyBullets, [] { return std::make_shared<EnemyBullet>(); });
    fillPool(playerRockets, Globals::maxPlayerRockets, [] { return std::make_shared<Rocket>(); });
    fillPool(stampede, Globals::stampedeCount, [] { return std::make_shared<Redneck>(0, 0, 0); });
    fillPool(missiles, 6, [] { return std::make_shared<Missile>(); });
}

std::int32_t PlayState::sortByZ(std::int32_t Order, const Ref<Entity>& Obj1, const Ref<Entity>& Obj2) {
    if (Obj1->z < Obj2->z) return Order;
    if (Obj1->z > Obj2->z) return -Order;
    return 0;
}

namespace {
// Ascending z, in place: the list is nearly sorted from one step to the next, so an insertion sort
// is close to one pass and needs no scratch memory. Holes go to the end.
void sortByDepth(std::vector<Ref<Entity>>& list) {
    std::size_t filled = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]) std::swap(list[filled++], list[i]);
    for (std::size_t i = 1; i < filled; ++i) {
        Ref<Entity> item = std::move(list[i]);
        std::size_t j = i;
        while (j > 0 && list[j - 1]->z > item->z) {
            list[j] = std::move(list[j - 1]);
            --j;
        }
        list[j] = std::move(item);
    }
}
} // namespace

void PlayState::update() {
    if (_abandoned) return;
    ColorCycler::Update();
    updateHUD();
    stepBanners();
    if (Globals::pauseGame) {
        // Placed and coloured only: whoever paused decides whether the banner shows (the exit
        // dialog pauses without it, and nothing would hide it again when the dialog closes).
        if (pauseText) {
            pauseText->setPosition(FlxG::width * 0.5 - pauseText->get_width() * 0.5, FlxG::height * 0.5 - 60);
            tint(pauseText, ColorCycler::ValdromeUltraFlash);
        }
        if (player) player->update();
        return;
    }
    flixkit::FlxState::update();
    // ESC asks only when the dialog can be answered: never over game over or the take-off (the
    // dialog would replace them, losing the ranking or stranding the paused street).
    const bool overlayOpen = subState || _requestedSubState || gameOver ||
                             (player && player->currentState == State::IN_CHOPPER);
    if (!overlayOpen && FlxG::keys && FlxG::keys->checkStatus(27, 2)) {
        Globals::pauseGame = true;
        persistentUpdate = true;
        openSubState(std::make_shared<GameExitState>());
    }
    if (startTimer > 0) {
        startTimer -= FlxG::elapsed;
        if (startText) tint(startText, ColorCycler::ValdromeFlash5);
        if (startSubText) tint(startSubText, ColorCycler::ValdromeUltraFlash);
    }
    for (const auto& pickup : pickups->members)
        if (pickup && pickup->alive) displayList->add(pickup);
    for (const auto& b : enemyBullets->members)
        if (b && b->alive) displayList->add(b);
    for (const auto& b : playerBullets->members)
        if (b && b->alive) displayList->add(b);
    for (const auto& r : playerRockets->members)
        if (r && r->alive) displayList->add(r);
    sortByDepth(displayList->members);
    checkCollisions();
    // The dead leave the drawn list (the player stays, to revive), and so do the dead actors of the
    // collision list, which would otherwise grow with every kill of a long wave.
    auto& list = displayList->members;
    for (auto& e : list) {
        if (!e || e->alive || e->className() != "Exclaimation") continue;
        // Taken out of the list: kept for addBubble when nothing else holds it.
        auto bubble = std::static_pointer_cast<Exclaimation>(std::move(e));
        if (bubble.use_count() == 1 && _spareBubbles.size() < _spareBubbles.capacity()) {
            bubble->parentReference = nullptr;
            _spareBubbles.push_back(std::move(bubble));
        }
    }
    std::erase_if(list, [](const Ref<Entity>& e) { return e && !e->alive && !roster::of(e->className()).player; });
    std::erase_if(list, [](const Ref<Entity>& e) { return !e; });
    displayList->length = static_cast<std::int32_t>(list.size());
    keepSpares();
    std::erase_if(entities->members, [](const Ref<Entity>& e) { return !e || !e->alive; });
    entities->length = static_cast<std::int32_t>(entities->members.size());

    if (!gameOver && player && player->health <= 0 && Globals::playerLives <= 0) {
        Globals::playerLives = 0;
        persistentUpdate = true;
        gameOver = true;
        Globals::validatePlayerScore = true;
        openSubState(std::make_shared<GameOverState>());
    }
}

void PlayState::buryDead(const Ref<Entity>& Object) {
    if (Object && !roster::of(Object->className()).player) displayList->remove(Object, true);
}

void PlayState::draw() {
    if (_abandoned) return;
    drawRadar();
    flixkit::FlxState::draw();
}

void PlayState::showPauseBanner(bool Paused) {
    if (!pauseText) return;
    pauseText->setPosition(FlxG::width * 0.5 - pauseText->get_width() * 0.5, FlxG::height * 0.5 - 60);
    pauseText->set_visible(Paused);
    if (Paused) tint(pauseText, ColorCycler::ValdromeUltraFlash);
}

void PlayState::stopStampedeRumble() {
    if (stampedeRumble && stampedeRumble->get_playing()) stampedeRumble->stop();
}

void PlayState::onFocusLost() {
    if (!Globals::pauseGame) {
        Globals::lostScreenFocus = true;
        Globals::pauseGame = true;
        showPauseBanner(true);
        if (FlxG::sound) FlxG::sound->pause();
        stopStampedeRumble();
    }
    flixkit::FlxState::onFocusLost();
}

void PlayState::onFocus() {
    if (Globals::pauseGame && Globals::lostScreenFocus) {
        showPauseBanner(false);
        Globals::lostScreenFocus = false;
        Globals::pauseGame = false;
        if (FlxG::sound) FlxG::sound->resume();
    }
    flixkit::FlxState::onFocus();
}

void PlayState::onInsideChopper(flixkit::FlxTween*) {
    if (player) player->animation->play(player->poseName(Player::Pose::IDLE, Globals::playerRockets > 0));
    if (dorsy && dorsy->exists && dorsy->alive && dorsy->isOnScreen() && dorsy->currentState != State::WANDERING)
        playSound("DorsyDogGoneIt");
    persistentUpdate = true;
    openSubState(std::make_shared<ExitState>());
}

flixkit::Ref<flixkit::FlxTimer> PlayState::startOwnTimer(double Time, std::function<void(flixkit::FlxTimer&)> OnComplete,
                                                         std::int32_t Loops) {
    // Timers that have ended leave the list; the list keeps its room.
    std::erase_if(_timers, [](const flixkit::Ref<flixkit::FlxTimer>& t) { return t->finished; });
    auto timer = flixkit::FlxTimer::create(Time, std::move(OnComplete), Loops);
    _timers.push_back(timer);
    return timer;
}

namespace {

// A clear frame bitmap of the frame's size: what the first pixel-perfect test of the sprite would
// make and paint on, made at set-up instead of in the middle of the wave.
void giveFramePixels(flixkit::FlxSprite& sprite) {
    if (sprite.framePixels || !sprite.frame || !sprite.frame->sourceSize) return;
    const int w = platform::Std::toInt(sprite.frame->sourceSize->x);
    const int h = platform::Std::toInt(sprite.frame->sourceSize->y);
    if (w <= 0 || h <= 0) return;
    sprite.framePixels = std::make_shared<platform::BitmapData>(w, h, true, 0x00000000u);
}

template <class T> void giveFramePixels(const flixkit::Ref<flixkit::FlxTypedGroup<T>>& group) {
    if (!group) return;
    for (const auto& member : group->members)
        if (member) giveFramePixels(*member);
}

} // namespace

// Points borrowed for the length of a call (a point to fly towards, an actor's middle) come from the
// pool and go back before the next is borrowed, a few at most at once: with that many free, and
// room for them and as many more coming back, the pool neither runs dry nor grows in the wave.
void PlayState::readyPointPool() {
    constexpr std::size_t kBorrowed = 16;
    std::array<Ref<flixkit::FlxPoint>, kBorrowed> points;
    for (auto& point : points) point = flixkit::FlxPoint::get();
    for (const auto& point : points) point->put();
    flixkit::FlxPoint::_pool.reserve(flixkit::FlxPoint::_pool.length() + static_cast<std::int32_t>(kBorrowed));
}

void PlayState::giveFramePixelsToTheStreet() {
    if (player) giveFramePixels(*player);
    giveFramePixels(playerBullets);
    giveFramePixels(enemyBullets);
    giveFramePixels(playerRockets);
    giveFramePixels(lampPosts);
    giveFramePixels(entities);
    for (const auto& spare : _spareActors)
        if (spare) giveFramePixels(*spare);
}

void PlayState::endTimers() {
    for (const auto& timer : _timers) {
        timer->cancel();
        timer->destroy();
    }
    _timers.clear();
}

void PlayState::reserveQuadTreeLinks() {
    // The collision pass rebuilds its quad trees every step from pooled links; a pool filled for a
    // busy street up front does not grow a little at every new peak while the wave runs.
    constexpr std::int32_t kLinks = 4096;
    if (flixkit::FlxList::_NUM_CACHED_FLX_LIST >= kLinks) return;
    const flixkit::Ref<flixkit::FlxList> head = flixkit::FlxList::recycle();
    flixkit::FlxList* tail = head.get();
    for (std::int32_t i = 1; i < kLinks; ++i) {
        tail->next = flixkit::FlxList::recycle();
        tail = tail->next.get();
    }
    head->destroy();

    // The trees' nodes likewise, well past the deepest split a busy street has shown.
    constexpr std::size_t kNodes = 256;
    const std::int32_t min = flixkit::FlxQuadTree::_min;
    std::vector<flixkit::Ref<flixkit::FlxQuadTree>> nodes;
    while (static_cast<std::size_t>(flixkit::FlxQuadTree::_NUM_CACHED_QUAD_TREES) + nodes.size() < kNodes)
        nodes.push_back(flixkit::FlxQuadTree::recycle(0, 0, 1, 1));
    for (const auto& node : nodes) node->destroy();
    flixkit::FlxQuadTree::_min = min;
}

void PlayState::destroy() {
    endTimers();
    specialAttackTimer = missileTimer = spawnTimer = nullptr;
    for (const auto& spare : _spareActors) spare->destroy();
    _spareActors.clear();
    for (const auto& spare : _spareBubbles) spare->destroy();
    _spareBubbles.clear();
    for (const auto& spinner : _spinners) spinner->destroy();
    _spinners.clear();
    _midpoint = nullptr;
    if (_rumbleFade) _rumbleFade->cancel();
    _rumbleFade = nullptr;
    if (_debris) _debris->destroy();
    _debris = nullptr;
    _effects = nullptr;
    waveData = nullptr;
    player = nullptr;
    dorsy = nullptr;
    level = nullptr;
    for (const auto& tongue : _tongues) tongue->destroy();
    _tongues.clear();
    startText = startSubText = pauseText = specialAttackText = nullptr;
    maxApprovalText = extraLifeText = scoreText = approvalRatingText = nullptr;
    laborTallyText = killsTallyText = savedTallyText = rocketCountText = nullptr;
    stampedeRumble = kolboLetsGo = nullptr;
    healthBar.clear();
    enemyBullets = nullptr;
    playerBullets = nullptr;
    playerRockets = nullptr;
    entities = pickups = displayList = lampPosts = nullptr;
    stampede = nullptr;
    missiles = nullptr;
    shrapnel = nullptr;
    chopper = nullptr;
    backgroundDrones = nullptr;
    hudGroup = nullptr;
    hudGraphic = objectiveMarker = skyBackground = radarLine = radarFrame = percentSign = nullptr;
    citySkyline = nullptr;
    laborer = nullptr;
    bimbo = nullptr;
    banker = nullptr;
    panther = nullptr;
    superPanther = nullptr;
    bandito = nullptr;
    niqabi = nullptr;
    cleric = nullptr;
    imfGoon = nullptr;
    chopperFloor = nullptr;
    daisyCutter = nullptr;
    rocketLauncher = nullptr;
    healthPickup = nullptr;
    exitArrow = nullptr;
    radarScreen = bimboBlip = clericBlip = laborerBlip = bankerBlip = niqabiBlip = convertBlip = banditoBlip =
        pantherBlip = panicBlip = kolboBlip = dorsyBlip = nullptr;
    chunkEmitter = bloodEmitter = moneyEmitter = objectEmitter = nullptr;
    staminaBar = nullptr;
    dorsyArrow = nullptr;
    flixkit::FlxState::destroy();
}

} // namespace skorvex
