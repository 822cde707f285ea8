/*
 * Gives game objects a box in world coordinates and moves it each update from velocity,
 * acceleration and drag with midpoint integration. It answers overlap queries against objects,
 * groups and points in world or screen space, and pushes overlapping objects apart while
 * exchanging their velocities. Points come from the FlxPoint pool in `initVars` and go back in
 * `destroy`, which leaves them null; motion and separation check for that. `update` stores the
 * position in `last` before moving, and `separateX`/`separateY` measure each object's movement as
 * position minus `last`, so they work on objects that have already been updated. Pairs with a tile
 * map are handed to the tile map's own collision, and a property table exposes members by name.
 */
#include "flixkit/FlxObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/interfaces/IFlxTilemapCollision.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/FlxStringUtil.h"
#include "flixkit/util/FlxVelocity.h"
#include "flixkit/util/LabelValuePair.h"

namespace flixkit {

namespace {
// The `collisionType` value that this code treats as a tile map; such objects are asked through
// IFlxTilemapCollision or from their own side.
constexpr std::int32_t TILEMAP = 3;
} // namespace

// Scratch rectangles shared by every `separateX`/`separateY` call; each call overwrites both, so
// their contents only hold within one call.
Ref<FlxRect> FlxObject::_firstSeparateFlxRect = FlxRect::get(0, 0, 0, 0);
Ref<FlxRect> FlxObject::_secondSeparateFlxRect = FlxRect::get(0, 0, 0, 0);

// The qualified calls run FlxObject's own setters rather than any override, and `initVars` comes
// after them so `last` starts at the given position.
FlxObject::FlxObject(double X, double Y, double Width, double Height) {
    FlxObject::set_x(X);
    FlxObject::set_y(Y);
    FlxObject::set_width(Width);
    FlxObject::set_height(Height);
    FlxObject::initVars();
}

void FlxObject::initVars() {
    collisionType = 1;
    // `last` equal to the position means the first separation sees no movement for this object.
    last = FlxPoint::get(x, y);
    scrollFactor = FlxPoint::get(1, 1);
    _point = FlxPoint::get();
    velocity = FlxPoint::get();
    acceleration = FlxPoint::get();
    drag = FlxPoint::get();
    // 10000 per axis is the default speed cap passed to `FlxVelocity::nextVelocity`.
    maxVelocity = FlxPoint::get(10000, 10000);
}

// Replaces the four motion points with fresh pooled ones, leaving `last`, `scrollFactor` and
// `_point` as they are.
void FlxObject::initMotionVars() {
    velocity = FlxPoint::get();
    acceleration = FlxPoint::get();
    drag = FlxPoint::get();
    maxVelocity = FlxPoint::get(10000, 10000);
}

// ---- motion -------------------------------------------------------------------------------------

namespace {

// One coordinate of a point: x, or y for Y.
template <bool Y> [[gnu::always_inline]] inline double& pointAxis(FlxPoint& p) {
    if constexpr (Y)
        return p.y;
    else
        return p.x;
}

// A point of the class FlxPoint itself has no setter of its own to observe a write, so the writes
// that motion makes every step store directly; any other point's setter still runs.
template <bool Y> [[gnu::always_inline]] inline void motionWrite(FlxPoint& p, double value) {
    if (typeid(p) == typeid(FlxPoint))
        pointAxis<Y>(p) = value;
    else if constexpr (Y)
        p.set_y(value);
    else
        p.set_x(value);
}

// One axis of the motion step: the new velocity component written twice (once per half step);
// returns the new position.
template <bool Y>
[[gnu::always_inline]] inline double axisStep(FlxPoint& v, FlxPoint& acceleration, FlxPoint& drag,
                                              FlxPoint& max, double position, double dt) {
    // Half the velocity change per step. Example: v 10 going to 20 with dt 0.5 gives delta 5; v
    // becomes 15, the object moves 15 × 0.5 = 7.5, and v ends at 20.
    const double delta = (FlxVelocity::nextVelocity(pointAxis<Y>(v), pointAxis<Y>(acceleration),
                                                    pointAxis<Y>(drag), pointAxis<Y>(max), dt) -
                          pointAxis<Y>(v)) *
                         0.5;
    motionWrite<Y>(v, pointAxis<Y>(v) + delta);
    const double moved = pointAxis<Y>(v) * dt;
    motionWrite<Y>(v, pointAxis<Y>(v) + delta);
    return position + moved;
}

// The setter would be handed exactly the value it holds (same bits: -0 and +0 differ), so it
// would change nothing: most objects do not turn, and many stand still.
bool unchangedBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

void FlxObject::motionStep() {
    // A destroyed object has no motion points left and stays where it is.
    if (!velocity || !acceleration || !drag || !maxVelocity) return;
    // `FlxG::elapsed` is the step length `FlxGame::update` sets before the state updates, already
    // scaled by `timeScale`.
    const double dt = FlxG::elapsed;

    // Each axis advances with the average of its old and new velocity (midpoint integration).
    double delta =
        (FlxVelocity::nextVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, dt) -
         angularVelocity) *
        0.5;
    angularVelocity += delta;
    // The same half-step scheme as `axisStep`, applied to the angle: the angle moves by the
    // midpoint angular velocity.
    if (const double turned = angle + angularVelocity * dt; !unchangedBits(turned, angle)) set_angle(turned);
    angularVelocity += delta;

    // A setter may have destroyed the object (no points left) before the next axis.
    if (!velocity || !acceleration || !drag || !maxVelocity) return;
    if (const double moved = axisStep<false>(*velocity, *acceleration, *drag, *maxVelocity, x, dt);
        !unchangedBits(moved, x))
        set_x(moved);
    // Checked again after `set_x` for the same reason as before the x axis.
    if (!velocity || !acceleration || !drag || !maxVelocity) return;
    if (const double moved = axisStep<true>(*velocity, *acceleration, *drag, *maxVelocity, y, dt);
        !unchangedBits(moved, y))
        set_y(moved);
}

// The public motion entry, also callable by name through the property table.
void FlxObject::updateMotion() {
    motionStep();
}

void FlxObject::update() {
    if (last) {
        // `last` is written before any motion, so separation later measures exactly this update's
        // movement.
        motionWrite<false>(*last, x);
        motionWrite<true>(*last, y);
    }
    // With `moves` off the object stays put, but `last` is still refreshed, so it counts as not
    // having moved.
    if (moves) motionStep();
    // `touching` starts empty and is filled again by separation, which only ORs flags in;
    // `wasTouching` keeps the previous value for `justTouched`.
    wasTouching = touching;
    touching = NONE;
}

// ---- overlap queries ----------------------------------------------------------------------------

bool FlxObject::overlapsObjectAt(const FlxObject& object, double X, double Y) const {
    // Strict comparisons: boxes that only share an edge do not overlap. Example: an object
    // spanning 0..10 and this box placed at X 10 gives 10 > 10, which is false.
    return object.x + object.get_width() > X && object.x < X + get_width() &&
           object.y + object.get_height() > Y && object.y < Y + get_height();
}

bool FlxObject::overlapsObjectOnScreen(FlxObject& object, const Ref<FlxCamera>& camera) {
    // The other object's screen point is a fresh pooled point returned with `put`; this object's
    // own uses the `_point` scratch and is kept.
    Ref<FlxCamera> cam = camera ? camera : FlxG::camera;
    Ref<FlxPoint> objectScreen = object.getScreenXY(nullptr, cam);
    Ref<FlxPoint> ownScreen = getScreenXY(_point, cam);
    const bool result =
        objectScreen->x + object.get_width() > ownScreen->x && objectScreen->x < ownScreen->x + get_width() &&
        objectScreen->y + object.get_height() > ownScreen->y && objectScreen->y < ownScreen->y + get_height();
    objectScreen->put();
    return result;
}

bool FlxObject::overlaps(const Ref<FlxBasic>& objectOrGroup, bool inScreenSpace,
                         const Ref<FlxCamera>& camera) {
    if (!objectOrGroup) return false;
    // For a group, `FlxGroup::overlaps` tests each member through `overlapsCallback`, which
    // ignores the offsets handed to it.
    if (Ref<FlxTypedGroupBase> group = FlxGroup::resolveGroup(objectOrGroup)) {
        return FlxGroup::overlaps(
            [this](const Ref<FlxBasic>& member, double X, double Y, bool screen, const Ref<FlxCamera>& cam) {
                return overlapsCallback(member, X, Y, screen, cam);
            },
            group, 0, 0, inScreenSpace, camera);
    }
    auto* object = dynamic_cast<FlxObject*>(objectOrGroup.get());
    if (!object) return false;
    // Tile maps answer from their side with this object as argument. If no shared_ptr owns this
    // object, `sharedFromThis` gives null and the result is false.
    if (objectOrGroup->collisionType == TILEMAP) {
        // Tile-based tests are always made from the tile map's side.
        Ref<FlxObject> self = sharedFromThis<FlxObject>();
        return self && object->overlaps(self, inScreenSpace, camera);
    }
    // World space tests this object at its current position.
    if (!inScreenSpace) return overlapsObjectAt(*object, x, y);
    return overlapsObjectOnScreen(*object, camera);
}

bool FlxObject::overlapsCallback(const Ref<FlxBasic>& objectOrGroup, double, double, bool inScreenSpace,
                                 const Ref<FlxCamera>& camera) {
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool FlxObject::overlapsAt(double X, double Y, const Ref<FlxBasic>& objectOrGroup, bool inScreenSpace,
                           const Ref<FlxCamera>& camera) {
    if (!objectOrGroup) return false;
    if (Ref<FlxTypedGroupBase> group = FlxGroup::resolveGroup(objectOrGroup)) {
        return FlxGroup::overlaps(
            [this](const Ref<FlxBasic>& member, double PX, double PY, bool screen,
                   const Ref<FlxCamera>& cam) { return overlapsAtCallback(member, PX, PY, screen, cam); },
            group, X, Y, inScreenSpace, camera);
    }
    auto* object = dynamic_cast<FlxObject*>(objectOrGroup.get());
    if (!object) return false;
    if (objectOrGroup->collisionType == TILEMAP) {
        // The tile map is shifted by the opposite offset instead of moving this object.
        Ref<FlxObject> self = sharedFromThis<FlxObject>();
        return self &&
               object->overlapsAt(object->x - (X - x), object->y - (Y - y), self, inScreenSpace, camera);
    }
    if (!inScreenSpace) return overlapsObjectAt(*object, X, Y);
    return overlapsObjectOnScreen(*object, camera);
}

bool FlxObject::overlapsAtCallback(const Ref<FlxBasic>& objectOrGroup, double X, double Y, bool inScreenSpace,
                                   const Ref<FlxCamera>& camera) {
    return overlapsAt(X, Y, objectOrGroup, inScreenSpace, camera);
}

bool FlxObject::overlapsPoint(const Ref<FlxPoint>& point, bool inScreenSpace, const Ref<FlxCamera>& camera) {
    if (!point) return false;
    // A world-space point must lie strictly inside the box; points on an edge are outside.
    if (!inScreenSpace) {
        return point->x > x && point->x < x + get_width() && point->y > y && point->y < y + get_height();
    }
    Ref<FlxCamera> cam = camera ? camera : FlxG::camera;
    const double scrollX = cam && cam->scroll ? cam->scroll->x : 0;
    const double scrollY = cam && cam->scroll ? cam->scroll->y : 0;
    // The point is shifted by the camera scroll and compared with the object's screen position;
    // its coordinates are copied before `putWeak` releases it.
    const double X = point->x - scrollX;
    const double Y = point->y - scrollY;
    Ref<FlxPoint> screen = getScreenXY(_point, cam);
    point->putWeak();
    return X > screen->x && X < screen->x + get_width() && Y > screen->y && Y < screen->y + get_height();
}

bool FlxObject::inWorldBounds() {
    const Ref<FlxRect>& bounds = FlxG::worldBounds;
    // Without world bounds every object counts as outside.
    if (!bounds) return false;
    return x + get_width() > bounds->x && x < bounds->x + bounds->width && y + get_height() > bounds->y &&
           y < bounds->y + bounds->height;
}

// Example: x 100, camera scroll 40 and scroll factor 0.5 give a screen x of 100 − 20 = 80. With no
// camera at all the scroll is 0, and without `scrollFactor` the factor is 1.
Ref<FlxPoint> FlxObject::getScreenXY(Ref<FlxPoint> point, Ref<FlxCamera> camera) {
    if (!point) point = FlxPoint::get();
    if (!camera) camera = FlxG::camera;
    const double scrollX = camera && camera->scroll ? camera->scroll->x : 0;
    const double scrollY = camera && camera->scroll ? camera->scroll->y : 0;
    const double factorX = scrollFactor ? scrollFactor->x : 1;
    const double factorY = scrollFactor ? scrollFactor->y : 1;
    point->set(x - scrollX * factorX, y - scrollY * factorY);
    return point;
}

Ref<FlxPoint> FlxObject::getMidpoint(Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    // The centre of the box; a point given by the caller is filled in, otherwise a pooled one is
    // returned.
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

void FlxObject::reset(double X, double Y) {
    // Besides reviving, clears contact flags, puts `last` on the new position so the jump does not
    // look like movement to separation, and zeroes velocity. Acceleration and drag are left as
    // they are.
    revive();
    touching = NONE;
    wasTouching = NONE;
    setPosition(X, Y);
    if (last) last->set(x, y);
    if (velocity) velocity->set(0, 0);
}

bool FlxObject::isOnScreen(const Ref<FlxCamera>& Camera) {
    const Ref<FlxCamera>& camera = Camera ? Camera : FlxG::camera;
    // No camera given and no default camera means the object counts as off screen.
    if (!camera) return false;
    Ref<FlxPoint> screen = getScreenXY(_point, camera);
    return screen->x + get_width() > 0 && screen->x < camera->width && screen->y + get_height() > 0 &&
           screen->y < camera->height;
}

bool FlxObject::isTouching(std::int32_t direction) {
    // True when any of the given direction bits is set in this update's contacts.
    return (touching & direction) > NONE;
}

bool FlxObject::justTouched(std::int32_t direction) {
    // Touching in the given direction now but not in the previous update.
    return (touching & direction) > NONE && (wasTouching & direction) <= NONE;
}

void FlxObject::hurt(double damage) {
    health = health - damage;
    // Reaching zero kills: health 1 and damage 1 give 0 and `kill()`.
    if (health <= 0) kill();
}

void FlxObject::setPosition(double X, double Y) {
    set_x(X);
    set_y(Y);
}

void FlxObject::setSize(double Width, double Height) {
    set_width(Width);
    set_height(Height);
}

// ---- properties ---------------------------------------------------------------------------------

double FlxObject::set_x(double value) {
    return x = value;
}
double FlxObject::set_y(double value) {
    return y = value;
}
double FlxObject::set_width(double value) {
    return width = value;
}
double FlxObject::set_height(double value) {
    return height = value;
}
bool FlxObject::get_solid() const {
    // Solid when any direction allows collisions; `set_solid` sets all of them or none.
    return (allowCollisions & ANY) > NONE;
}

bool FlxObject::set_solid(bool solid) {
    allowCollisions = solid ? ANY : NONE;
    return solid;
}

double FlxObject::set_angle(double value) {
    return angle = value;
}
bool FlxObject::set_moves(bool value) {
    return moves = value;
}
bool FlxObject::set_immovable(bool value) {
    return immovable = value;
}
bool FlxObject::set_pixelPerfectRender(bool value) {
    return pixelPerfectRender = value;
}

Ref<FlxCamera> FlxObject::get_camera() const {
    // An object's own first camera wins, then the first default camera, else null.
    if (_cameras && !_cameras->empty()) return _cameras->front();
    const Ref<CameraList>& defaults = FlxCamera::defaultCameras;
    if (defaults && !defaults->empty()) return defaults->front();
    return nullptr;
}

Ref<FlxCamera> FlxObject::set_camera(const Ref<FlxCamera>& camera) {
    // Setting one camera only replaces the first entry of the list; any further cameras stay.
    if (!_cameras)
        _cameras = std::make_shared<CameraList>(CameraList{camera});
    else if (_cameras->empty())
        _cameras->push_back(camera);
    else
        (*_cameras)[0] = camera;
    return camera;
}

const Ref<FlxObject::CameraList>& FlxObject::get_cameras() const {
    // Without a list of its own the shared defaults are returned, so editing the result edits
    // `FlxCamera::defaultCameras`.
    return _cameras ? _cameras : FlxCamera::defaultCameras;
}

Ref<FlxObject::CameraList> FlxObject::set_cameras(const Ref<CameraList>& cameras) {
    return _cameras = cameras;
}

// ---- life cycle ---------------------------------------------------------------------------------

void FlxObject::destroy() {
    // Each point goes back to the pool and its field takes the result of `put`. The null checks in
    // motion and separation rely on those fields being empty after destroy.
    FlxBasic::destroy();
    velocity = FlxDestroyUtil::put(velocity);
    acceleration = FlxDestroyUtil::put(acceleration);
    drag = FlxDestroyUtil::put(drag);
    maxVelocity = FlxDestroyUtil::put(maxVelocity);
    scrollFactor = FlxDestroyUtil::put(scrollFactor);
    last = FlxDestroyUtil::put(last);
    _point = FlxDestroyUtil::put(_point);
    _cameras = nullptr;
}

std::string FlxObject::toString() const {
    // Velocity is included as an object, not split into components.
    return FlxStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", get_width()),
         LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("velocity", Dynamic(velocity))});
}

// ---- separation ---------------------------------------------------------------------------------

namespace {

// Strict comparisons, as in `overlapsObjectAt`: swept boxes that only meet at an edge do not
// collide.
bool sweptBoxesOverlap(const FlxRect& a, const FlxRect& b) {
    return a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height;
}

// Velocity each object takes from the other in the momentum exchange, scaled by the square root of
// the mass ratio. Masses that are not both positive would divide by zero (or take the root of a
// negative), so the exchange then treats the masses as equal.
void exchangeMomentum(double speed1, double mass1, double speed2, double mass2, double& new1, double& new2) {
    const bool massesUsable =
        mass1 > 0 && mass2 > 0 && std::isfinite(mass2 / mass1) && std::isfinite(mass1 / mass2);
    if (massesUsable) {
        // Example: speed1 4 and mass1 1 against speed2 −2 and mass2 4 give new1 = √(4·4/1) = 4
        // with speed2's sign, −4, and new2 = √(16·1/4) = 2 with speed1's sign, +2.
        new1 = std::sqrt(speed2 * speed2 * mass2 / mass1) * (speed2 > 0 ? 1 : -1);
        new2 = std::sqrt(speed1 * speed1 * mass1 / mass2) * (speed1 > 0 ? 1 : -1);
    } else {
        // With unusable masses the speeds are simply swapped. A speed of 0 takes the −1 sign and
        // yields −0.
        new1 = std::fabs(speed2) * (speed2 > 0 ? 1 : -1);
        new2 = std::fabs(speed1) * (speed1 > 0 ? 1 : -1);
    }
}

// Hands the pair to the tile map when one of them is one; keeps the outer argument order.
bool delegateToTilemap(const Ref<FlxObject>& Object1, const Ref<FlxObject>& Object2,
                       bool (*separator)(const Ref<FlxObject>&, const Ref<FlxObject>&), bool& handled) {
    // `handled` tells the caller whether a tile map took the pair; when it is false the result
    // means nothing.
    handled = true;
    if (Object1->collisionType == TILEMAP) {
        auto* tilemap = dynamic_cast<IFlxTilemapCollision*>(Object1.get());
        return tilemap && tilemap->overlapsWithCallback(Object2, separator);
    }
    if (Object2->collisionType == TILEMAP) {
        auto* tilemap = dynamic_cast<IFlxTilemapCollision*>(Object2.get());
        return tilemap && tilemap->overlapsWithCallback(Object1, separator, true);
    }
    handled = false;
    return false;
}

} // namespace

bool FlxObject::separate(const Ref<FlxObject>& Object1, const Ref<FlxObject>& Object2) {
    // Both axes always run, X first; the Y pass sees positions already corrected horizontally.
    const bool separatedX = separateX(Object1, Object2);
    const bool separatedY = separateY(Object1, Object2);
    return separatedX || separatedY;
}

bool FlxObject::separateX(const Ref<FlxObject>& Object1, const Ref<FlxObject>& Object2) {
    if (!Object1 || !Object2) return false;
    const bool obj1immovable = Object1->immovable;
    const bool obj2immovable = Object2->immovable;
    // Two immovable objects are never separated or flagged as touching.
    if (obj1immovable && obj2immovable) return false;

    bool handled = false;
    const bool tileResult = delegateToTilemap(Object1, Object2, &FlxObject::separateX, handled);
    if (handled) return tileResult;

    // A destroyed object has no step to measure.
    if (!Object1->last || !Object2->last || !Object1->velocity || !Object2->velocity) return false;

    const double obj1delta = Object1->x - Object1->last->x;
    const double obj2delta = Object2->x - Object2->last->x;
    // Equal movement on this axis, including both standing still, means nothing to resolve, even
    // if the boxes overlap.
    if (obj1delta == obj2delta) return false;

    const double obj1deltaAbs = std::fabs(obj1delta);
    const double obj2deltaAbs = std::fabs(obj2delta);

    FlxRect& obj1rect = *_firstSeparateFlxRect;
    FlxRect& obj2rect = *_secondSeparateFlxRect;
    // Each box is stretched over the span between its last and current x. Example: x 10, width 10
    // and last x 5 give a delta of 5 and a box from 5 to 20.
    obj1rect.set(Object1->x - std::max(obj1delta, 0.0), Object1->last->y, Object1->get_width() + obj1deltaAbs,
                 Object1->get_height());
    obj2rect.set(Object2->x - std::max(obj2delta, 0.0), Object2->last->y, Object2->get_width() + obj2deltaAbs,
                 Object2->get_height());
    if (!sweptBoxesOverlap(obj1rect, obj2rect)) return false;

    // An overlap deeper than both movements plus `SEPARATE_BIAS` did not come from this step and
    // is left alone.
    const double maxOverlap = obj1deltaAbs + obj2deltaAbs + SEPARATE_BIAS;
    double overlap = 0;
    if (obj1delta > obj2delta) {
        // Object1 moved right relative to Object2. Example: Object1 spanning 10..20 and Object2
        // starting at 18 give an overlap of 2.
        overlap = Object1->x + Object1->get_width() - Object2->x;
        if (overlap > maxOverlap || (Object1->allowCollisions & RIGHT) == 0 ||
            (Object2->allowCollisions & LEFT) == 0)
            return false;
        // Contact flags are set before the zero-overlap check, so boxes that end exactly edge to
        // edge still count as touching.
        Object1->touching |= RIGHT;
        Object2->touching |= LEFT;
    } else {
        // In this branch the overlap is negative, so subtracting it moves Object1 right and adding
        // it moves Object2 left.
        overlap = Object1->x - Object2->get_width() - Object2->x;
        if (-overlap > maxOverlap || (Object1->allowCollisions & LEFT) == 0 ||
            (Object2->allowCollisions & RIGHT) == 0)
            return false;
        Object1->touching |= LEFT;
        Object2->touching |= RIGHT;
    }
    if (overlap == 0) return false;

    const double obj1v = Object1->velocity->x;
    const double obj2v = Object2->velocity->x;
    if (!obj1immovable && !obj2immovable) {
        // Both movable: each takes half the push. In the overlap-2 example, Object1 moves back 1
        // and Object2 forward 1.
        overlap *= 0.5;
        Object1->set_x(Object1->x - overlap);
        Object2->set_x(Object2->x + overlap);
        double obj1newVelocity = 0;
        double obj2newVelocity = 0;
        exchangeMomentum(obj1v, Object1->mass, obj2v, Object2->mass, obj1newVelocity, obj2newVelocity);
        // Elasticity blends between sharing the average (0) and keeping the exchanged velocity
        // (1).
        const double average = (obj1newVelocity + obj2newVelocity) * 0.5;
        Object1->velocity->set_x(average + (obj1newVelocity - average) * Object1->elasticity);
        Object2->velocity->set_x(average + (obj2newVelocity - average) * Object2->elasticity);
    } else if (!obj1immovable) {
        Object1->set_x(Object1->x - overlap);
        // Only one movable: it takes the whole push, and its velocity becomes the other's velocity
        // minus its own times its elasticity. With elasticity 0 against a still wall it stops.
        Object1->velocity->set_x(obj2v - obj1v * Object1->elasticity);
    } else {
        Object2->set_x(Object2->x + overlap);
        Object2->velocity->set_x(obj1v - obj2v * Object2->elasticity);
    }
    return true;
}

bool FlxObject::separateY(const Ref<FlxObject>& Object1, const Ref<FlxObject>& Object2) {
    if (!Object1 || !Object2) return false;
    const bool obj1immovable = Object1->immovable;
    const bool obj2immovable = Object2->immovable;
    if (obj1immovable && obj2immovable) return false;

    bool handled = false;
    const bool tileResult = delegateToTilemap(Object1, Object2, &FlxObject::separateY, handled);
    if (handled) return tileResult;

    if (!Object1->last || !Object2->last || !Object1->velocity || !Object2->velocity) return false;

    const double obj1delta = Object1->y - Object1->last->y;
    const double obj2delta = Object2->y - Object2->last->y;
    if (obj1delta == obj2delta) return false;

    const double obj1deltaAbs = std::fabs(obj1delta);
    const double obj2deltaAbs = std::fabs(obj2delta);

    // Horizontally the boxes stand where the horizontal pass left them.
    FlxRect& obj1rect = *_firstSeparateFlxRect;
    FlxRect& obj2rect = *_secondSeparateFlxRect;
    obj1rect.set(Object1->x, Object1->y - std::max(obj1delta, 0.0), Object1->get_width(),
                 Object1->get_height() + obj1deltaAbs);
    obj2rect.set(Object2->x, Object2->y - std::max(obj2delta, 0.0), Object2->get_width(),
                 Object2->get_height() + obj2deltaAbs);
    if (!sweptBoxesOverlap(obj1rect, obj2rect)) return false;

    const double maxOverlap = obj1deltaAbs + obj2deltaAbs + SEPARATE_BIAS;
    double overlap = 0;
    if (obj1delta > obj2delta) {
        // Object1 moved down relative to Object2, so its bottom edge meets Object2's top.
        overlap = Object1->y + Object1->get_height() - Object2->y;
        if (overlap > maxOverlap || (Object1->allowCollisions & DOWN) == 0 ||
            (Object2->allowCollisions & UP) == 0)
            return false;
        Object1->touching |= DOWN;
        Object2->touching |= UP;
    } else {
        // The mirror case: Object1 came up into Object2's bottom, and the overlap is negative.
        overlap = Object1->y - Object2->get_height() - Object2->y;
        if (-overlap > maxOverlap || (Object1->allowCollisions & UP) == 0 ||
            (Object2->allowCollisions & DOWN) == 0)
            return false;
        Object1->touching |= UP;
        Object2->touching |= DOWN;
    }
    if (overlap == 0) return false;

    const double obj1v = Object1->velocity->y;
    const double obj2v = Object2->velocity->y;
    if (!obj1immovable && !obj2immovable) {
        overlap *= 0.5;
        Object1->set_y(Object1->y - overlap);
        Object2->set_y(Object2->y + overlap);
        double obj1newVelocity = 0;
        double obj2newVelocity = 0;
        exchangeMomentum(obj1v, Object1->mass, obj2v, Object2->mass, obj1newVelocity, obj2newVelocity);
        const double average = (obj1newVelocity + obj2newVelocity) * 0.5;
        Object1->velocity->set_y(average + (obj1newVelocity - average) * Object1->elasticity);
        Object2->velocity->set_y(average + (obj2newVelocity - average) * Object2->elasticity);
    } else if (!obj1immovable) {
        Object1->set_y(Object1->y - overlap);
        Object1->velocity->set_y(obj2v - obj1v * Object1->elasticity);
        // A rider is carried by the platform it came down on.
        if (Object1->collisonXDrag && Object2->active && Object2->moves && obj1delta > obj2delta &&
            Object2->last)
            Object1->set_x(Object1->x + (Object2->x - Object2->last->x));
    } else {
        Object2->set_y(Object2->y + overlap);
        Object2->velocity->set_y(obj1v - obj2v * Object2->elasticity);
        // The mirror case: Object2 is the rider and Object1 the platform it landed on.
        if (Object2->collisonXDrag && Object1->active && Object1->moves && obj1delta < obj2delta &&
            Object1->last)
            Object2->set_x(Object2->x + (Object1->x - Object1->last->x));
    }
    return true;
}

// ---- by-name access -----------------------------------------------------------------------------

const PropertyTable& FlxObject::properties() {
    // Built once on first use, on top of FlxBasic's table. Entries given a setter are written
    // through it, so writing "x" by name runs `set_x`; plain fields are written directly.
    static const PropertyTable table =
        PropertyTable::Builder<FlxObject>(FlxBasic::properties())
            .property("x", &FlxObject::x, &FlxObject::set_x)
            .property("y", &FlxObject::y, &FlxObject::set_y)
            .property("width", &FlxObject::get_width, &FlxObject::set_width)
            .property("height", &FlxObject::get_height, &FlxObject::set_height)
            .property("pixelPerfectRender", &FlxObject::pixelPerfectRender,
                      &FlxObject::set_pixelPerfectRender)
            .property("angle", &FlxObject::angle, &FlxObject::set_angle)
            .property("moves", &FlxObject::moves, &FlxObject::set_moves)
            .property("immovable", &FlxObject::immovable, &FlxObject::set_immovable)
            .field("scrollFactor", &FlxObject::scrollFactor)
            .field("velocity", &FlxObject::velocity)
            .field("acceleration", &FlxObject::acceleration)
            .field("drag", &FlxObject::drag)
            .field("maxVelocity", &FlxObject::maxVelocity)
            .field("last", &FlxObject::last)
            .field("mass", &FlxObject::mass)
            .field("elasticity", &FlxObject::elasticity)
            .field("angularVelocity", &FlxObject::angularVelocity)
            .field("angularAcceleration", &FlxObject::angularAcceleration)
            .field("angularDrag", &FlxObject::angularDrag)
            .field("maxAngular", &FlxObject::maxAngular)
            .field("health", &FlxObject::health)
            .field("touching", &FlxObject::touching)
            .field("wasTouching", &FlxObject::wasTouching)
            .field("allowCollisions", &FlxObject::allowCollisions)
            .field("collisonXDrag", &FlxObject::collisonXDrag)
            .property("solid", &FlxObject::get_solid, &FlxObject::set_solid)
            .property("camera", &FlxObject::get_camera, &FlxObject::set_camera)
            .property("cameras", &FlxObject::get_cameras, &FlxObject::set_cameras)
            .method("reset", &FlxObject::reset)
            .method("hurt", &FlxObject::hurt)
            .method("setPosition", &FlxObject::setPosition)
            .method("setSize", &FlxObject::setSize)
            .method("updateMotion", &FlxObject::updateMotion)
            .build();
    return table;
}

} // namespace flixkit
