#pragma once
// The state that runs one wave: the street from the wave's map under its sky and skyline, the
// player, the actors and their pools, the heads-up display with its radar, the spawn timer and the
// collision pass. One class in several files by concern:
//   PlayState.cpp            set-up, the step, pause and focus, drawing order, tear-down
//   PlayStateHud.cpp         the heads-up display and the radar
//   PlayStateSpawning.cpp    the wave's civilians, objects and enemies, and target pairing
//   PlayStateCollisions.cpp  the collision pass
//   PlayStateScoring.cpp     score, extra lives, approval and the special attacks
//   PlayStateDebris.cpp      blasts, chunks, blood, banknotes and tossed weapons
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "flixkit/FlxState.h"
#include "flixkit/Ref.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "game/core/Entity.h"
#include "game/core/WaveData.h"

namespace flixkit {
class FlxBar;
class FlxBackdrop;
class FlxEmitter;
class FlxObject;
class FlxSound;
class FlxText;
class FlxTimer;
class FlxTween;
} // namespace flixkit

namespace skorvex {

class ArrowHighlight;
class BackgroundDrone;
class Bandito;
class Banker;
class Bimbo;
class Chopper;
class Cleric;
class Convert;
class DaisyCutter;
class Dorsy;
class EnemyBullet;
class HealthPickup;
class IMFGoon;
class Laborer;
class LevelExit;
class Missile;
class Niqabi;
class Panther;
class Player;
class PlayerBullet;
class Redneck;
class Rocket;
class RocketLauncher;
class Shrapnel;
class SpinnerEffect;
class SuperPanther;
class TiledLevel;
class DebrisPool;
class BloodSplatter;
class BulletSpark;
class Explosion;
class Exclaimation;
class ExplosionFlash;
class Hearts;
class MuzzleFlash;
class PlayerMuzzleFlash;
class Bandito;
class BanditoMuzzleFlash;
struct EffectPools;
namespace roster {
struct Actor;
}
enum class ExplosionType;
enum class Phrase;

class PlayState : public flixkit::FlxState {
    FLX_CLASS_NAME(PlayState)

public:
    template <class T> using Group = flixkit::FlxTypedGroup<T>;
    using Ref0 = std::nullptr_t;

    explicit PlayState(std::int32_t MaxSize = 0);
    ~PlayState() override;

    flixkit::Ref<WaveData> waveData;
    flixkit::Ref<flixkit::FlxTimer> specialAttackTimer;
    flixkit::Ref<flixkit::FlxTimer> missileTimer;
    bool specialAttackActive = false;
    flixkit::Ref<Player> player;
    flixkit::Ref<Dorsy> dorsy;
    flixkit::Ref<TiledLevel> level;
    flixkit::Ref<flixkit::FlxText> startText;
    flixkit::Ref<flixkit::FlxText> startSubText;
    flixkit::Ref<flixkit::FlxText> pauseText;
    flixkit::Ref<flixkit::FlxText> specialAttackText;
    flixkit::Ref<flixkit::FlxSound> stampedeRumble;
    std::vector<flixkit::Ref<flixkit::FlxSprite>> healthBar;
    flixkit::Ref<Group<EnemyBullet>> enemyBullets;
    flixkit::Ref<Group<PlayerBullet>> playerBullets;
    flixkit::Ref<Group<Rocket>> playerRockets;
    flixkit::Ref<Group<Entity>> entities;
    flixkit::Ref<Group<Entity>> pickups;
    flixkit::Ref<Group<Entity>> displayList;
    flixkit::Ref<Group<Redneck>> stampede;
    flixkit::Ref<Group<Missile>> missiles;
    flixkit::Ref<Group<Shrapnel>> shrapnel;
    flixkit::Ref<Chopper> chopper;
    flixkit::Ref<flixkit::FlxTimer> spawnTimer;
    flixkit::Ref<flixkit::FlxSound> kolboLetsGo;
    flixkit::Ref<Group<Entity>> lampPosts;
    flixkit::Ref<Group<BackgroundDrone>> backgroundDrones;
    flixkit::Ref<flixkit::FlxText> maxApprovalText;
    flixkit::Ref<flixkit::FlxText> extraLifeText;
    flixkit::Ref<flixkit::FlxText> scoreText;
    flixkit::Ref<flixkit::FlxText> approvalRatingText;
    flixkit::Ref<flixkit::FlxText> laborTallyText;
    flixkit::Ref<flixkit::FlxText> killsTallyText;
    flixkit::Ref<flixkit::FlxText> savedTallyText;
    flixkit::Ref<flixkit::FlxText> rocketCountText;
    flixkit::Ref<flixkit::FlxGroup> hudGroup;
    flixkit::Ref<flixkit::FlxSprite> hudGraphic;
    flixkit::Ref<flixkit::FlxSprite> objectiveMarker;
    flixkit::Ref<flixkit::FlxSprite> skyBackground;
    flixkit::Ref<flixkit::FlxSprite> radarLine;
    flixkit::Ref<flixkit::FlxSprite> radarFrame;
    flixkit::Ref<flixkit::FlxSprite> percentSign;
    flixkit::Ref<flixkit::FlxBackdrop> citySkyline;
    double startTimer = 4.0;
    double maxApprovalTimer = 0.0;
    bool gameOver = false;
    flixkit::Ref<Laborer> laborer;
    flixkit::Ref<Bimbo> bimbo;
    flixkit::Ref<Banker> banker;
    flixkit::Ref<Panther> panther;
    flixkit::Ref<SuperPanther> superPanther;
    flixkit::Ref<Bandito> bandito;
    flixkit::Ref<Niqabi> niqabi;
    flixkit::Ref<Cleric> cleric;
    flixkit::Ref<IMFGoon> imfGoon;
    flixkit::Ref<SubEntity> chopperFloor;
    flixkit::Ref<DaisyCutter> daisyCutter;
    flixkit::Ref<RocketLauncher> rocketLauncher;
    flixkit::Ref<HealthPickup> healthPickup;
    flixkit::Ref<LevelExit> exitArrow;
    flixkit::Ref<flixkit::FlxSprite> radarScreen;
    flixkit::Ref<flixkit::FlxSprite> bimboBlip;
    flixkit::Ref<flixkit::FlxSprite> clericBlip;
    flixkit::Ref<flixkit::FlxSprite> laborerBlip;
    flixkit::Ref<flixkit::FlxSprite> bankerBlip;
    flixkit::Ref<flixkit::FlxSprite> niqabiBlip;
    flixkit::Ref<flixkit::FlxSprite> convertBlip;
    flixkit::Ref<flixkit::FlxSprite> banditoBlip;
    flixkit::Ref<flixkit::FlxSprite> pantherBlip;
    flixkit::Ref<flixkit::FlxSprite> panicBlip;
    flixkit::Ref<flixkit::FlxSprite> kolboBlip;
    flixkit::Ref<flixkit::FlxSprite> dorsyBlip;
    flixkit::Ref<flixkit::FlxEmitter> chunkEmitter;
    flixkit::Ref<flixkit::FlxEmitter> bloodEmitter;
    flixkit::Ref<flixkit::FlxEmitter> moneyEmitter;
    flixkit::Ref<flixkit::FlxEmitter> objectEmitter;
    flixkit::Ref<flixkit::FlxBar> staminaBar;
    flixkit::Ref<ArrowHighlight> dorsyArrow;

    void create() override;
    void update() override;
    void draw() override;
    void destroy() override;
    void onFocusLost() override;
    void onFocus() override;

    // Depth order: Order when Obj1 is nearer the horizon, −Order when farther, 0 when level.
    virtual std::int32_t sortByZ(std::int32_t Order, const flixkit::Ref<Entity>& Obj1,
                                 const flixkit::Ref<Entity>& Obj2);
    virtual void spawnEntities(flixkit::FlxTimer* Timer);
    virtual void drawRadar();
    virtual void checkCollisions();
    virtual void onInsideChopper(flixkit::FlxTween* Tween);
    virtual void updateHUD();
    virtual void updateScore(std::int32_t Points);
    virtual void increaseApprovalRating(std::int32_t Points);
    virtual void assignTarget(const std::string& ClassName, const flixkit::Ref<Entity>& Seeker);
    virtual void mobAttack(const flixkit::Ref<flixkit::FlxObject>& Runner, const flixkit::Ref<flixkit::FlxObject>& Target);
    virtual void missileAttack(const flixkit::Ref<flixkit::FlxObject>& Missile,
                               const flixkit::Ref<flixkit::FlxObject>& Target);
    virtual void banditoScatter(const flixkit::Ref<Entity>& Dead);
    virtual void checkBlastArea(const flixkit::Ref<Entity>& Source);
    virtual void blowChunks(const flixkit::Ref<Entity>& Victim, bool Squish = false);
    virtual void bloodBurst(double X, double Y);
    virtual void headBurst(const flixkit::Ref<Entity>& Victim);
    virtual void buryDead(const flixkit::Ref<Entity>& Object);
    virtual void moneyBurst(double X, double Y, std::int32_t Count);
    virtual void objectToss(const flixkit::Ref<Entity>& Victim, const std::string& ClassName);
    virtual void specialAttack();
    virtual void launchMissiles(flixkit::FlxTimer* Timer);
    virtual void specialAttackComplete(flixkit::FlxTimer* Timer);
    virtual void loadEntities(std::int32_t Wave);

    // The short-lived effects, taken from pools made at set-up and added to displayList.
    flixkit::Ref<ExplosionFlash> addExplosionFlash(double X, double Y, double Z);
    // Hearts over Parent after a whistle, added to displayList: a finished one when there is one.
    flixkit::Ref<Hearts> addHearts(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);
    flixkit::Ref<Explosion> addExplosion(double X, double Y, double Z, ExplosionType Type);
    flixkit::Ref<BulletSpark> addBulletSpark(double X, double Y, double Z, std::int32_t Facing);
    // A SPLASH splatter.
    flixkit::Ref<BloodSplatter> addBloodSplatter(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);
    flixkit::Ref<MuzzleFlash> addMuzzleFlash(double X, double Y, double Z, const flixkit::Ref<Entity>& Parent);
    flixkit::Ref<PlayerMuzzleFlash> addPlayerMuzzleFlash(double X, double Y, double Z,
                                                         const flixkit::Ref<Entity>& Parent);
    flixkit::Ref<BanditoMuzzleFlash> addBanditoMuzzleFlash(double X, double Y, double Z,
                                                           const flixkit::Ref<Bandito>& Parent,
                                                           std::int32_t FiringPistol);

    // The spinner over a Bimbo being converted, added to displayList: one made at set-up that is
    // spent and held by nothing else when there is one, else a new one (kept for later).
    flixkit::Ref<SpinnerEffect> addSpinner(double X, double Y, double Z);

    // A Convert at (X, Y) with depth Z, not yet placed anywhere: a killed one that nothing refers to
    // any more when there is one, else a new one.
    flixkit::Ref<Convert> spawnConvert(double X, double Y, double Z, std::int32_t Facing);

    // A kept spare of the class that nothing else holds, taken out of the spares; null when there is
    // none. The roster's spawners ask for one before they make a new actor.
    flixkit::Ref<Entity> takeSpare(const std::type_info& Type);

    // A Cleric's finished tongue emitter that nothing but this state holds any more, taken out of
    // the state's members to be rewound and added again; null when there is none.
    flixkit::Ref<flixkit::FlxEmitter> spareTongue();
    // Keeps a newly made tongue emitter, to hand out once it has finished and been let go of.
    void keepTongue(const flixkit::Ref<flixkit::FlxEmitter>& Emitter);

    // A speech bubble over Parent, added to displayList: a finished one of the same phrase when
    // there is one, else a new one.
    flixkit::Ref<Exclaimation> addBubble(double X, double Y, double Z, Phrase Phrase,
                                         const flixkit::Ref<Entity>& Parent);

    // Puts the pause banner in the middle of the screen, shown exactly when the game is paused.
    void showPauseBanner(bool Paused);
    // Stops the stampede's rumble when it plays (pause, focus loss).
    void stopStampedeRumble();

    // The spare actors kept for spawning (for measurements that walk what the wave holds).
    const std::vector<flixkit::Ref<Entity>>& spareActors() const { return _spareActors; }

private:
    std::shared_ptr<PlayState> self();
    // Everything create() builds; create() falls back to the title when it throws.
    void setUpWave();
    // Set when the wave could not be set up: the half-built street is neither updated nor drawn
    // until the switch to the title takes it away.
    bool _abandoned = false;
    EffectPools& effectPools();
    void createSky();
    void createLampsAndPools();
    void createHud();
    void createBanners();
    void createRadarBrushes();
    void stepBanners();
    void stepStamina();
    void stampBlip(const flixkit::Ref<flixkit::FlxSprite>& Brush, const Entity& Actor);
    // Count more of the class just off screen: each on a side drawn for it, or all in one column on
    // one side.
    void spawnType(const roster::Actor& Kind, std::int32_t Count, bool L, bool R, double leftLine,
                   double rightLine);
    void spawnColumn(const roster::Actor& Kind, std::int32_t Count, bool L, bool R, double leftLine,
                     double rightLine);
    // One of the class at (X, Y), in its first state, on the street and counted.
    void spawnOne(const roster::Actor& Kind, double X, double Y, std::int32_t Facing);
    void blastDressing();
    void shove(const flixkit::Ref<Entity>& Actor, double TargetX);
    void shoveLeft50(const flixkit::Ref<Entity>& Actor);
    void shoveRight50(const flixkit::Ref<Entity>& Actor);
    void checkStampedeAndMissiles();
    void checkEnemyBullets();
    void checkEntities();
    void checkPlayerBullets();
    void checkRockets();
    void checkPickups();
    void checkRecruit();
    void checkShrapnel();
    bool bulletHitsLamp(Entity& Bullet);
    void hurtPlayerBy(Entity& Source, double Direction);

    // The debris emitters are made at set-up and reused, so a long wave does not pile up emitters.
    flixkit::Ref<DebrisPool> _debris;
    std::shared_ptr<EffectPools> _effects;
    // The rumble's fade-out runs once per silence, not once per step.
    flixkit::Ref<flixkit::FlxTween> _rumbleFade;
    bool _rumbleFadingOut = false;
    // Killed enemies of the classes a running wave spawns, and the Converts made at set-up, kept
    // until a spawn of their class takes one that nothing else refers to: spawning needs no memory.
    std::vector<flixkit::Ref<Entity>> _spareActors;
    // Moves the killed reusable actors of the collision list to the spares (before the sweep).
    void keepSpares();
    // Every tongue emitter made in this wave (each is also among the state's members).
    std::vector<flixkit::Ref<flixkit::FlxEmitter>> _tongues;
    // Finished bubbles that nothing else holds, let go of their speakers, for addBubble; a few of
    // each phrase are made at set-up.
    std::vector<flixkit::Ref<Exclaimation>> _spareBubbles;
    void makeSpareBubbles();
    // Every spinner of this wave: one per Bimbo made at set-up, each shown again once spent.
    std::vector<flixkit::Ref<SpinnerEffect>> _spinners;
    void makeSpinners();
    // Room in the tween manager for the wave's tweens, spares for shoves, and the property tables
    // tweens read by name; after makeSpinners.
    void readyTweens();
    // The middle of Actor's frame, worked out in a point kept for it: the point pool runs nearly
    // empty in a busy wave, so borrowing from it could need new memory.
    struct Midpoint {
        double x, y;
    };
    Midpoint graphicMidpoint(Entity& Actor);
    flixkit::Ref<flixkit::FlxPoint> _midpoint;
    // Starts a timer whose callback holds this state by plain pointer: copying such a callback
    // each time it fires needs no memory. destroy() ends every timer started here, so none can
    // call into a state that is gone.
    flixkit::Ref<flixkit::FlxTimer>
    startOwnTimer(double Time, std::function<void(flixkit::FlxTimer&)> OnComplete, std::int32_t Loops);
    void endTimers();
    void reserveQuadTreeLinks();
    // Every sprite on the street at set-up gets the frame bitmap its first pixel-perfect test
    // would make, so the wave's collision pass makes none.
    void readyPointPool();
    void giveFramePixelsToTheStreet();
    std::vector<flixkit::Ref<flixkit::FlxTimer>> _timers;
};

} // namespace skorvex
