/*
 * Keeps a shared FlxTypedGroup and points _sprites at that group's member list, so every relay and
 * query walks the group's live slots directly. Setters on the group work out the new value or the
 * difference from the old one and then hand a lambda to transformChildren, which runs it on each
 * existing member before the group's own field is updated. Callback points built in initGroupVars
 * copy each change of offset, origin, scale or scrollFactor into the members' matching points.
 * destroy() tears down those points and the group and then clears _sprites, and every later call
 * checks group or _sprites first.
 */
#pragma once
// A sprite that owns a group of sprites and moves, turns, fades, flips, scales and switches them
// as one. Changing one of its own properties passes the change on to every member that exists,
// either as the same value or as the difference from the group's old value; it has no picture of
// its own, and drawing it draws its members. Overlap and collision code treat it (collision type
// 4) as the group of its members.
//
// Relays are passed on only while the group exists and the value really changes (exists itself
// and the point copies are passed on regardless). After destroy() the relays do nothing.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/util/FlxCallbackPoint.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/FlxPoint.h"

namespace flixkit {

template <class T = FlxSprite> class FlxTypedSpriteGroup : public FlxSprite {
    // The relays and queries call sprite setters and fields on each member, so members must derive
    // from FlxSprite.
    static_assert(std::is_base_of_v<FlxSprite, T>, "members of a sprite group are sprites");

public:
    using Group = FlxTypedGroup<T>;
    using Transform = std::function<void(T&)>;

    std::string_view className() const override { return "FlxTypedSpriteGroup"; }

    // initGroupVars runs before the group exists, so any relay fired by its point setup finds no
    // group and transformChildren returns at once.
    explicit FlxTypedSpriteGroup(double X = 0, double Y = 0, std::int32_t MaxSize = 0) : FlxSprite(X, Y) {
        initGroupVars();
        group = std::make_shared<Group>(MaxSize);
        // Points into the vector owned by group and stays valid only while group lives, which is
        // why destroy() clears it together with group.
        _sprites = &group->members;
    }

    Ref<Group> group;
    // Raised only inside setPosition so that set_x and set_y update the group's own coordinates
    // without shifting the members a second time.
    bool _skipTransformChildren = false;
    // The group's member list itself; null once destroyed.
    std::vector<Ref<T>>* _sprites = nullptr;

    // Rebuilds the four callback points; replace() hands the old ones to put() before making new
    // ones.
    void initVars() override {
        FlxSprite::initVars();
        initGroupVars();
    }

    // ---- members --------------------------------------------------------------------------------

    // Shifts the sprite by the group's position, multiplies its alpha by the group's and gives it
    // the group's scroll factor and cameras, then adds it (a sprite already in the group, or one a
    // full group refuses, is adjusted all the same).
    virtual Ref<T> add(const Ref<T>& Sprite) {
        // A null sprite, or a group already destroyed, is returned unchanged and left unadjusted.
        if (!Sprite || !group) return Sprite;
        // Member coordinates are absolute: a sprite at (10, 5) added to a group at (100, 50) ends
        // up at (110, 55). The call goes through the sprite's own set_x, so a nested group shifts
        // its members too.
        Sprite->set_x(Sprite->x + x);
        Sprite->set_y(Sprite->y + y);
        // Matches set_alpha's proportional scaling: with group alpha 0.5, a sprite at 0.8 becomes
        // 0.4.
        Sprite->set_alpha(Sprite->alpha * alpha);
        // The scroll factor is copied only when both the sprite and the group have one.
        if (Sprite->scrollFactor && scrollFactor) {
            Sprite->scrollFactor->set_x(scrollFactor->x);
            Sprite->scrollFactor->set_y(scrollFactor->y);
        }
        Sprite->set_cameras(_cameras);
        return group->add(Sprite);
    }
    // Goes straight to the group, so the position, alpha, scroll factor and camera adjustments
    // made by add are not applied to what it returns.
    template <class F> auto recycle(F ObjectClass, bool Force = false) {
        return group->recycle(std::move(ObjectClass), Force);
    }
    virtual Ref<T> remove(const Ref<T>& Object, bool Splice = false) {
        return group ? group->remove(Object, Splice) : nullptr;
    }
    virtual Ref<T> replace(const Ref<T>& OldObject, const Ref<T>& NewObject) {
        return group ? group->replace(OldObject, NewObject) : nullptr;
    }
    virtual void sort(const typename Group::SortFunction& Function, std::int32_t Order = -1) {
        if (group) group->sort(Function, Order);
    }
    virtual void setAll(std::string_view Name, const Dynamic& Value, bool Recurse = true) {
        if (group) group->setAll(Name, Value, Recurse);
    }
    virtual void callAll(std::string_view Name, const std::vector<Dynamic>& Args = {}, bool Recurse = true) {
        if (group) group->callAll(Name, Args, Recurse);
    }
    // After destroy these return -1, not 0, so "no group" can be told apart from an empty one.
    virtual std::int32_t getFirstNull() const { return group ? group->getFirstNull() : -1; }
    virtual Ref<T> getFirstExisting() const { return group ? group->getFirstExisting() : nullptr; }
    virtual Ref<T> getFirstAlive() const { return group ? group->getFirstAlive() : nullptr; }
    virtual Ref<T> getFirstDead() const { return group ? group->getFirstDead() : nullptr; }
    virtual std::int32_t countLiving() const { return group ? group->countLiving() : -1; }
    virtual std::int32_t countDead() const { return group ? group->countDead() : -1; }
    virtual Ref<T> getRandom(std::int32_t Start = 0, std::int32_t Length = 0) {
        return group ? group->getRandom(Start, Length) : nullptr;
    }
    virtual void forEach(const typename Group::Function& F) {
        if (group) group->forEach(F);
    }
    virtual void forEachAlive(const typename Group::Function& F) {
        if (group) group->forEachAlive(F);
    }
    virtual void forEachDead(const typename Group::Function& F) {
        if (group) group->forEachDead(F);
    }
    virtual void forEachExists(const typename Group::Function& F) {
        if (group) group->forEachExists(F);
    }
    virtual void clear() {
        if (group) group->clear();
    }
    virtual std::int32_t get_length() const { return group ? group->length : 0; }
    virtual std::int32_t get_maxSize() const { return group ? group->maxSize : 0; }
    // With no group, the requested size is simply handed back.
    virtual std::int32_t set_maxSize(std::int32_t Size) { return group ? group->set_maxSize(Size) : Size; }
    virtual const std::vector<Ref<T>>* get_members() const { return _sprites; }

    // ---- relays -----------------------------------------------------------------------------------

    // Applies the transform to every member that exists.
    virtual void transformChildren(const Transform& Function) {
        if (!group || !_sprites) return;
        // The size is read again on every pass, so the loop follows the list's length at that
        // moment.
        for (std::size_t i = 0; i < _sprites->size(); ++i) {
            const Ref<T> member = (*_sprites)[i];
            if (member && member->exists) Function(*member);
        }
    }
    virtual void multiTransformChildren(const std::vector<std::function<void(T&, double)>>& Functions,
                                        const std::vector<double>& Values) {
        // If there are fewer values than functions, nothing runs; Values[k] goes to Functions[k],
        // and any extra values are ignored.
        if (!group || !_sprites || Values.size() < Functions.size()) return;
        for (std::size_t i = 0; i < _sprites->size(); ++i) {
            const Ref<T> member = (*_sprites)[i];
            if (!member || !member->exists) continue;
            for (std::size_t k = 0; k < Functions.size(); ++k) Functions[k](*member, Values[k]);
        }
    }

    // Members move by the difference, then the group's own coordinates are set with relays muted.
    // Example: from (100, 50) to (120, 40), every existing member moves by (20, -10). Unlike
    // set_x, this shifts members even when the group itself does not exist.
    void setPosition(double X = 0, double Y = 0) override {
        const double dx = X - x, dy = Y - y;
        multiTransformChildren({[](T& m, double d) { m.set_x(m.x + d); }, [](T& m, double d) { m.set_y(m.y + d); }},
                               {dx, dy});
        _skipTransformChildren = true;
        set_x(X);
        set_y(Y);
        _skipTransformChildren = false;
    }
    double set_x(double Value) override {
        // d is taken before FlxSprite::set_x stores the new x; an unchanged value moves nothing.
        if (!_skipTransformChildren && exists && x != Value) {
            const double d = Value - x;
            transformChildren([d](T& m) { m.set_x(m.x + d); });
        }
        return FlxSprite::set_x(Value);
    }
    double set_y(double Value) override {
        if (!_skipTransformChildren && exists && y != Value) {
            const double d = Value - y;
            transformChildren([d](T& m) { m.set_y(m.y + d); });
        }
        return FlxSprite::set_y(Value);
    }
    // Only each member's angle changes by the difference; member positions are not moved around
    // the group.
    double set_angle(double Value) override {
        if (exists && angle != Value) {
            const double d = Value - angle;
            transformChildren([d](T& m) { m.set_angle(m.angle + d); });
        }
        return FlxSprite::set_angle(Value);
    }
    double set_alpha(double Value) override {
        if (Value > 1) Value = 1;
        // Written as !(Value >= 0) so that negatives and NaN both become 0.
        if (!(Value >= 0)) Value = 0;
        if (exists && alpha != Value) {
            // Example: going from 0.5 to 0.25 gives factor 0.5, so a member at 0.8 drops to 0.4.
            // When the group's alpha is 0 the factor is 0, so members are set to 0 and stay there
            // when the group's alpha rises again.
            const double factor = alpha > 0 ? Value / alpha : 0;
            transformChildren([factor](T& m) { m.set_alpha(m.alpha * factor); });
        }
        // Stored directly rather than through FlxSprite::set_alpha.
        alpha = Value;
        return alpha;
    }
    std::int32_t set_facing(std::int32_t Value) override {
        if (exists && facing != Value) transformChildren([Value](T& m) { m.set_facing(Value); });
        return FlxSprite::set_facing(Value);
    }
    bool set_flipX(bool Value) override {
        if (exists && flipX != Value) transformChildren([Value](T& m) { m.set_flipX(Value); });
        return FlxSprite::set_flipX(Value);
    }
    bool set_flipY(bool Value) override {
        if (exists && flipY != Value) transformChildren([Value](T& m) { m.set_flipY(Value); });
        return FlxSprite::set_flipY(Value);
    }
    bool set_moves(bool Value) override {
        if (exists && moves != Value) transformChildren([Value](T& m) { m.set_moves(Value); });
        return FlxSprite::set_moves(Value);
    }
    bool set_immovable(bool Value) override {
        if (exists && immovable != Value) transformChildren([Value](T& m) { m.set_immovable(Value); });
        return FlxSprite::set_immovable(Value);
    }
    bool set_solid(bool Value) override {
        // Read through get_solid() because solid is exposed only through that getter here.
        if (exists && get_solid() != Value) transformChildren([Value](T& m) { m.set_solid(Value); });
        return FlxSprite::set_solid(Value);
    }
    std::uint32_t set_color(std::uint32_t Value) override {
        // Keeps the low 24 bits and drops the top byte, so 0x80FF0000 becomes 0xFF0000; the
        // comparison and the relay both use the masked value.
        Value &= 0xFFFFFFu;
        if (exists && color != Value) transformChildren([Value](T& m) { m.set_color(Value); });
        color = Value;
        return color;
    }
    std::optional<platform::BlendMode> set_blend(const std::optional<platform::BlendMode>& Value) override {
        if (exists && blend != Value) transformChildren([Value](T& m) { m.set_blend(Value); });
        return FlxSprite::set_blend(Value);
    }
    bool set_pixelPerfectRender(bool Value) override {
        if (exists && pixelPerfectRender != Value)
            transformChildren([Value](T& m) { m.set_pixelPerfectRender(Value); });
        return FlxSprite::set_pixelPerfectRender(Value);
    }
    bool set_visible(bool Value) override {
        if (exists && visible != Value) transformChildren([Value](T& m) { m.set_visible(Value); });
        return FlxSprite::set_visible(Value);
    }
    bool set_active(bool Value) override {
        if (exists && active != Value) transformChildren([Value](T& m) { m.set_active(Value); });
        return FlxSprite::set_active(Value);
    }
    bool set_alive(bool Value) override {
        if (exists && alive != Value) transformChildren([Value](T& m) { m.set_alive(Value); });
        return FlxSprite::set_alive(Value);
    }
    bool set_exists(bool Value) override {
        // Members are reached through transformChildren, which visits only members whose exists is
        // true at the time of the call.
        if (exists != Value) transformChildren([Value](T& m) { m.set_exists(Value); });
        return FlxSprite::set_exists(Value);
    }
    Ref<CameraList> set_cameras(const Ref<CameraList>& Value) override {
        // Compares the list pointers, not their contents, and hands the same list to every member.
        if (_cameras != Value) transformChildren([&Value](T& m) { m.set_cameras(Value); });
        return FlxSprite::set_cameras(Value);
    }

    // ---- life cycle -------------------------------------------------------------------------------

    void update() override {
        // Members update first, then the group's own motion runs when moves is set.
        if (group) group->update();
        if (moves) updateMotion();
    }
    void draw() override {
        if (group) group->draw();
    }
    void kill() override {
        // Calls FlxBasic's kill directly, bypassing FlxSprite's version, and then kills the group.
        FlxBasic::kill();
        if (group) group->kill();
    }
    void revive() override {
        FlxBasic::revive();
        // The qualified call revives only the group object itself, not its members.
        if (group) group->FlxBasic::revive();
    }
    // Revives the group at (X, Y) and puts every member there.
    void reset(double X, double Y) override {
        // setPosition shifts members by the difference, but each non-null member is then reset to
        // (X, Y) anyway, whether or not it exists.
        revive();
        setPosition(X, Y);
        if (!_sprites) return;
        for (std::size_t i = 0; i < _sprites->size(); ++i)
            if (const Ref<T> member = (*_sprites)[i]) member->reset(X, Y);
    }
    void destroy() override {
        // Each point is destroyed and then nulled, so the base destroy below finds these already
        // null.
        for (Ref<FlxPoint>* point : {&offset, &origin, &scale, &scrollFactor}) {
            if (*point) (*point)->destroy();
            *point = nullptr;
        }
        group = FlxDestroyUtil::destroy(group);
        // Cleared after the group, because it pointed into the group's member vector.
        _sprites = nullptr;
        FlxSprite::destroy();
    }

    // ---- queries ----------------------------------------------------------------------------------

    bool isOnScreen(const Ref<FlxCamera>& Camera = nullptr) override {
        // Only members that both exist and are visible count; an empty or destroyed group gives
        // false.
        return anyMember([&](T& m) { return m.isOnScreen(Camera); });
    }
    bool overlapsPoint(const Ref<FlxPoint>& Point, bool InScreenSpace = false,
                       const Ref<FlxCamera>& Camera = nullptr) override {
        return anyMember([&](T& m) { return m.overlapsPoint(Point, InScreenSpace, Camera); });
    }
    bool pixelsOverlapPoint(const Ref<FlxPoint>& Point, std::int32_t Mask = 0xFF,
                            Ref<FlxCamera> Camera = nullptr) override {
        return anyMember([&](T& m) { return m.pixelsOverlapPoint(Point, Mask, Camera); });
    }
    std::optional<std::vector<Ref<FlxPoint>>> replaceColor(std::uint32_t Color, std::uint32_t NewColor,
                                                           bool FetchPositions = false) override {
        // Without FetchPositions the result is nullopt. With it, the result is a vector, possibly
        // empty, holding every member's matches in slot order.
        std::optional<std::vector<Ref<FlxPoint>>> positions;
        if (FetchPositions) positions.emplace();
        if (!_sprites) return positions;
        for (std::size_t i = 0; i < _sprites->size(); ++i) {
            const Ref<T> member = (*_sprites)[i];
            // Members that do not exist are searched too; only empty slots are skipped.
            if (!member) continue;
            auto found = member->replaceColor(Color, NewColor, FetchPositions);
            if (positions && found) positions->insert(positions->end(), found->begin(), found->end());
        }
        return positions;
    }
    // The span of the members (empty slots skipped); 0 for none.
    double get_width() const override { return span(true); }
    double get_height() const override { return span(false); }
    // The size comes from the members, so the requested width or height is ignored and returned as
    // given.
    double set_width(double Value) override { return Value; }
    double set_height(double Value) override { return Value; }

    Ref<FlxSprite> clone(Ref<FlxSprite> NewSprite = nullptr) override {
        // A NewSprite of any other type is ignored and a fresh group is made with this group's
        // maxSize.
        auto target = std::dynamic_pointer_cast<FlxTypedSpriteGroup<T>>(NewSprite);
        if (!target) target = std::make_shared<FlxTypedSpriteGroup<T>>(0, 0, get_maxSize());
        if (target->group && group) target->group->set_maxSize(group->maxSize);
        // Each clone is added through target's add, so it is shifted by target's position and its
        // alpha is multiplied by target's; a fresh target sits at (0, 0). Clones that are not a T
        // are dropped.
        if (_sprites)
            for (std::size_t i = 0; i < _sprites->size(); ++i)
                if (const Ref<T> member = (*_sprites)[i])
                    if (auto copy = std::dynamic_pointer_cast<T>(member->clone())) target->add(copy);
        return target;
    }

    // ---- no picture of its own ----------------------------------------------------------------------

    FlxSprite* loadGraphicFromSprite(const Ref<FlxSprite>&) override { return this; }
    // The graphic loaders change nothing and return this, so calls can still be chained.
    FlxSprite* loadGraphic(const GraphicSource&, bool = false, std::int32_t = 0, std::int32_t = 0, bool = false,
                           const std::string& = "") override {
        return this;
    }
    FlxSprite* loadRotatedGraphic(const GraphicSource&, std::int32_t = 16, std::int32_t = -1, bool = false,
                                  bool = false, const std::string& = "") override {
        return this;
    }
    FlxSprite* loadGraphicFromTexture(const Ref<Reflectable>&, bool = false,
                                      const std::optional<std::string>& = std::nullopt) override {
        return this;
    }
    FlxSprite* loadRotatedGraphicFromTexture(const Ref<Reflectable>&, const std::string&, std::int32_t = 16,
                                             bool = false, bool = false) override {
        return this;
    }
    FlxSprite* makeGraphic(std::int32_t, std::int32_t, std::uint32_t = 0xFFFFFFFFu, bool = false,
                           const std::string& = "") override {
        return this;
    }
    void stamp(const Ref<FlxSprite>&, std::int32_t = 0, std::int32_t = 0) override {}
    void resetHelpers() override {}
    void updateColorTransform() override {}
    void updateFrameData() override {}
    void calcFrame(bool = false) override {}
    // There is no bitmap of its own; set_pixels and set_frame hand back their argument unused.
    std::shared_ptr<platform::BitmapData> get_pixels() const override { return nullptr; }
    std::shared_ptr<platform::BitmapData> set_pixels(const std::shared_ptr<platform::BitmapData>& Pixels) override {
        return Pixels;
    }
    Ref<FlxFrame> set_frame(const Ref<FlxFrame>& Value) override { return Value; }

private:
    // Callback points: every change of the group's point is copied into each member's.
    void initGroupVars() {
        collisionType = 4;
        // Builds one callback for each pointer-to-member point field; it copies the group point's
        // new x and y into that same point on every existing member. Example: setting the group's
        // scale to (2, 2) sets each member's scale to (2, 2) rather than multiplying it.
        const auto relay = [this](Ref<FlxPoint> T::*member) {
            return [this, member](FlxPoint& p) {
                // Read once, before the loop, so every member receives the same values.
                const double px = p.x, py = p.y;
                transformChildren([member, px, py](T& m) {
                    // Members that lack this point are skipped.
                    if (m.*member) (m.*member)->set(px, py);
                });
            };
        };
        const auto replace = [](Ref<FlxPoint>& slot, FlxCallbackPoint::Callback callback) {
            if (slot) slot->put();
            slot = std::make_shared<FlxCallbackPoint>(std::move(callback));
        };
        replace(offset, relay(&T::offset));
        replace(origin, relay(&T::origin));
        replace(scale, relay(&T::scale));
        replace(scrollFactor, relay(&T::scrollFactor));
        // Only scale and scrollFactor get (1, 1); offset and origin are left as newly made.
        scale->set(1, 1);
        scrollFactor->set(1, 1);
    }

    template <class F> bool anyMember(F test) {
        if (!_sprites) return false;
        for (std::size_t i = 0; i < _sprites->size(); ++i) {
            const Ref<T> member = (*_sprites)[i];
            if (member && member->exists && member->visible && test(*member)) return true;
        }
        return false;
    }

    double span(bool horizontal) const {
        if (!group || group->length == 0 || !_sprites) return 0;
        // Starts lo at +infinity and hi at -infinity. Example: members at x=10 with width 20 and
        // x=50 with width 10 give 60 - 10 = 50.
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (const Ref<T>& member : *_sprites) {
            // Unlike the screen queries, members that do not exist still count; only empty slots
            // are skipped.
            if (!member) continue;
            const double start = horizontal ? member->x : member->y;
            const double size = horizontal ? member->get_width() : member->get_height();
            lo = std::min(lo, start);
            hi = std::max(hi, start + size);
        }
        // If every slot was empty, hi stays below lo and the span is 0.
        return hi >= lo ? hi - lo : 0;
    }
};

} // namespace flixkit
