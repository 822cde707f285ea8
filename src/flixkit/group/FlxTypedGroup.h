#pragma once
// Ordered containers of engine objects that are themselves engine objects: updating, drawing,
// killing or destroying a group does the same to its members. Slots may be empty (remove without
// splicing leaves a null that the next add fills). Groups double as pools through recycle.
//
// Walks over the members read the bound and each slot afresh and hold the member while calling it,
// so members may add or remove members (or themselves) during update, draw and the forEach calls:
// an appended member is visited in the same walk; after a splice removal the member that moves into
// the current slot is skipped in that walk. update and draw walk the slots without taking a reference
// to each member: while they run, the members the group lets go of (remove, replace, clear, a smaller
// maxSize, destroy) are held until the outermost walk ends, so a member is never freed under its own
// update or draw.
//
// add finds duplicates and the first empty slot through an index of the slots once a group is large,
// so filling a group is linear. The index follows the group's own operations, and is rebuilt when the
// slot list's length or storage changed behind the group's back (members written directly); a slot
// overwritten in place through `members` is not seen, so give new members to add rather than to a
// slot.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/FlxBasic.h"
#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/group/FlxTypedGroupIterator.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxSort.h"

namespace flixkit {

namespace detail {
template <class F> struct IsStdFunction : std::false_type {};
template <class R, class... A> struct IsStdFunction<std::function<R(A...)>> : std::true_type {};
} // namespace detail

// The part of every typed group that does not depend on the member type: what overlap tests,
// setAll / callAll recursion and other untyped callers use.
class FlxTypedGroupBase : public FlxBasic {
    FLX_CLASS_NAME(FlxTypedGroup)

public:
    FlxTypedGroupBase() { collisionType = 2; }

    // Groups with at least this many slots find duplicates and empty slots through an index; smaller
    // ones scan, which costs no memory per member as members come and go (a game's groups churn).
    static inline std::size_t indexFrom = 4096;

    // 0 = unlimited. Write through set_maxSize.
    std::int32_t maxSize = 0;
    // Number of slots, empty ones included. Read-only.
    std::int32_t length = 0;
    // The slot recycle hands out next once a limited group is full.
    std::int32_t _marker = 0;

    std::int32_t get_length() const { return length; }
    virtual std::int32_t set_maxSize(std::int32_t size) = 0;
    // The member in a slot; null for an empty slot or an index outside the group.
    virtual Ref<FlxBasic> memberAt(std::int32_t index) const = 0;

    // Writes the named property (through its setter) on every member; member groups do the same to
    // their own members when `recurse` is set. Members without the property are left alone.
    virtual void setAll(std::string_view name, const Dynamic& value, bool recurse = true);
    // Calls the named operation on every member with `args`; member groups pass the call on when
    // `recurse` is set. Members without the operation are left alone.
    virtual void callAll(std::string_view name, const std::vector<Dynamic>& args = {}, bool recurse = true);

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

    // Room for count members let go of during one walk, so that such a walk needs no new memory.
    void reserveReleased(std::size_t count) {
        _released.reserve(count);
        _drainingList.reserve(count);
    }

protected:
    // Marks an update or draw walk in progress; the outermost one lets go of what was released.
    class WalkGuard {
    public:
        explicit WalkGuard(FlxTypedGroupBase& group) : _group(group) { ++_group._walking; }
        ~WalkGuard() {
            if (--_group._walking != 0 || _group._released.empty() || _group._draining) return;
            // Members let go of here may run code that releases more; those wait in the emptied
            // list for the next walk's end. Both lists keep their memory from frame to frame.
            _group._draining = true;
            _group._released.swap(_group._drainingList);
            _group._drainingList.clear();
            _group._draining = false;
        }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        FlxTypedGroupBase& _group;
    };

    // Drops the group's reference to a member; during a walk the member is held until it ends.
    void release(Ref<FlxBasic> member) {
        if (member && _walking > 0) _released.push_back(std::move(member));
    }

private:
    std::int32_t _walking = 0;
    bool _draining = false;
    std::vector<Ref<FlxBasic>> _released;
    std::vector<Ref<FlxBasic>> _drainingList;
};

template <class T> class FlxTypedGroup : public FlxTypedGroupBase {
    static_assert(std::is_base_of_v<FlxBasic, T>, "group members are engine objects");

public:
    using MemberList = std::vector<Ref<T>>;
    using Filter = std::function<bool(const Ref<T>&)>;
    using Function = std::function<void(const Ref<T>&)>;
    // (order, a, b) -> negative: a first; positive: b first; 0: keep their order.
    using SortFunction = std::function<std::int32_t(std::int32_t, const Ref<T>&, const Ref<T>&)>;

    explicit FlxTypedGroup(std::int32_t MaxSize = 0) { FlxTypedGroup::set_maxSize(MaxSize); }

    MemberList members;

    // ---- membership --------------------------------------------------------------------------

    // Puts the object in the first empty slot, or appends it unless the group is full. Returns the
    // object (even when a full group refused it), or null for a null object. A member is never added
    // twice.
    virtual Ref<T> add(const Ref<T>& object) {
        if (!object) return nullptr;
        if (members.size() >= indexFrom && indexReady()) return addIndexed(object);
        // A small group (or one changed behind the index's back) is scanned: one pass finds both a
        // duplicate and the first empty slot, in blocks without a branch per slot.
        const T* const wanted = object.get();
        const Ref<T>* const slots = members.data();
        const std::size_t count = members.size();
        std::size_t firstNull = count;
        constexpr std::size_t BLOCK = 32;
        for (std::size_t start = 0; start < count; start += BLOCK) {
            const std::size_t end = std::min(count, start + BLOCK);
            bool same = false;
            bool empty = false;
            for (std::size_t i = start; i < end; ++i) {
                const T* const member = slots[i].get();
                same |= member == wanted;
                empty |= member == nullptr;
            }
            if (same) return object;
            if (empty && firstNull == count) {
                for (std::size_t i = start; i < end; ++i) {
                    if (slots[i] == nullptr) {
                        firstNull = i;
                        break;
                    }
                }
            }
        }
        if (firstNull < count) {
            members[firstNull] = object;
            _index.valid = false;
            return object;
        }
        if (maxSize > 0 && length >= maxSize) return object;
        members.push_back(object);
        syncLength();
        _index.valid = false;
        return object;
    }

    // Empties the object's slot, or with `splice` takes the slot out. Null when it is not a member.
    // The object is neither killed nor destroyed.
    virtual Ref<T> remove(const Ref<T>& object, bool splice = false) {
        if (!object) return nullptr;
        const std::size_t i = slotOf(object.get());
        if (i == NO_SLOT) return nullptr;
        release(members[i]);
        if (splice) {
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
            syncLength();
            forgetIndex();
        } else {
            members[i] = nullptr;
            if (indexMatches()) {
                auto entry = _index.slots.find(object.get());
                if (entry != _index.slots.end() && entry->second == i) {
                    _index.slots.erase(entry);
                    _index.firstFree = std::min(_index.firstFree, i);
                } else {
                    forgetIndex(); // found only by the scan: a slot changed behind the index
                }
            }
        }
        return object;
    }

    // Puts newObject in oldObject's slot; null when oldObject is not a member.
    virtual Ref<T> replace(const Ref<T>& oldObject, const Ref<T>& newObject) {
        if (!oldObject) return nullptr;
        for (Ref<T>& member : members) {
            if (member != oldObject) continue;
            release(member);
            member = newObject;
            forgetIndex();
            return newObject;
        }
        return nullptr;
    }

    // Empties the group; members are neither killed nor destroyed, and the recycle marker stays.
    virtual void clear() {
        while (!members.empty()) {
            release(members.back());
            members.pop_back();
        }
        syncLength();
        forgetIndex();
    }

    // Stores |size|. Shrinking below the number of slots destroys the members of the cut slots.
    std::int32_t set_maxSize(std::int32_t size) override {
        maxSize = size < 0 ? (size == INT32_MIN ? INT32_MAX : -size) : size;
        if (_marker >= maxSize) _marker = 0;
        if (maxSize == 0 || maxSize >= length) return maxSize;
        for (std::size_t i = static_cast<std::size_t>(maxSize); i < members.size(); ++i) {
            Ref<T> member = members[i];
            if (member) member->destroy();
        }
        for (std::size_t i = static_cast<std::size_t>(maxSize); i < members.size(); ++i) release(members[i]);
        if (members.size() > static_cast<std::size_t>(maxSize))
            members.resize(static_cast<std::size_t>(maxSize));
        syncLength();
        forgetIndex();
        return maxSize;
    }

    // ---- pooling ----------------------------------------------------------------------------

    // Hands out a member without making one: in an unlimited group the first member that no longer
    // exists, revived when `revive` is set (null when there is none); in a limited group that is not
    // yet full, null; in a full limited group the slots in turn, whatever their members' state.
    Ref<T> recycle(std::nullptr_t = nullptr, bool force = false, bool revive = true) {
        (void)force;
        if (maxSize <= 0) {
            Ref<T> member = getFirstAvailable();
            if (member && revive) member->revive();
            return member;
        }
        if (length < maxSize) return nullptr;
        return recycleSlot<T>(nullptr, revive);
    }

    // As above with a class, given as a factory of its instances (capturing any constructor
    // arguments): an unlimited group reuses the first available member of that class (exactly that
    // class with `force`) or makes, adds and returns a new one; a limited group makes new members
    // until it is full.
    template <class F>
    requires std::is_invocable_v<F&>
    auto recycle(F objectClass, bool force = false, bool revive = true)
        -> Ref<typename std::invoke_result_t<F&>::element_type> {
        using U = typename std::invoke_result_t<F&>::element_type;
        static_assert(std::is_base_of_v<T, U>, "the class must be a member type of the group");
        if constexpr (mayBeEmpty<F>) {
            if (!objectClass) return castMember<U>(recycle(nullptr, force, revive));
        }
        if (maxSize <= 0) {
            Ref<U> member = getFirstAvailable<U>(force);
            if (member) {
                if (revive) member->revive();
                return member;
            }
            return addNew<U>(objectClass);
        }
        if (length < maxSize) return addNew<U>(objectClass);
        return castMember<U>(recycleSlot<U>(std::function<Ref<U>()>(objectClass), revive));
    }

    // The first member, in slot order, that no longer exists.
    Ref<T> getFirstAvailable() const {
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Ref<T>& member = members[i];
            if (member && !member->exists) return member;
        }
        return nullptr;
    }
    // The first member of class U (exactly U with `force`) that no longer exists.
    template <class U> Ref<U> getFirstAvailable(bool force = false) const {
        for (std::size_t i = 0; i < members.size(); ++i) {
            Ref<U> member = ofClass<U>(members[i], force);
            if (member && !member->exists) return member;
        }
        return nullptr;
    }

    // ---- queries ----------------------------------------------------------------------------

    // Index of the first empty slot, or -1.
    virtual std::int32_t getFirstNull() const {
        for (std::size_t i = 0; i < members.size(); ++i)
            if (!members[i]) return static_cast<std::int32_t>(i);
        return -1;
    }
    virtual Ref<T> getFirstExisting() const {
        return findFirst([](const T& m) { return m.exists; });
    }
    virtual Ref<T> getFirstAlive() const {
        return findFirst([](const T& m) { return m.exists && m.alive; });
    }
    // Looks at alive only: a member kept existing while dead is found.
    virtual Ref<T> getFirstDead() const {
        return findFirst([](const T& m) { return !m.alive; });
    }
    // -1 when the group has no member at all.
    virtual std::int32_t countLiving() const {
        return countOf([](const T& m) { return m.exists && m.alive; });
    }
    // -1 when the group has no member at all.
    virtual std::int32_t countDead() const {
        return countOf([](const T& m) { return !m.alive; });
    }
    // A member from slots start..end (end 0 or less: every slot from start on); an empty slot
    // picked gives null.
    virtual Ref<T> getRandom(std::int32_t start = 0, std::int32_t end = 0) {
        if (start < 0) start = 0;
        if (end <= 0) end = length;
        return FlxRandom::getObject(members, start, end);
    }

    // Non-empty members that pass the filter, in slot order.
    FlxTypedGroupIterator<T> iterator(Filter filter = nullptr) const {
        return FlxTypedGroupIterator<T>(members, std::move(filter), weak_from_this().lock());
    }

    // ---- bulk operations --------------------------------------------------------------------

    virtual void forEach(const Function& function) {
        walk([](const T&) { return true; }, function);
    }
    virtual void forEachAlive(const Function& function) {
        walk([](const T& m) { return m.exists && m.alive; }, function);
    }
    virtual void forEachDead(const Function& function) {
        walk([](const T& m) { return !m.alive; }, function);
    }
    virtual void forEachExists(const Function& function) {
        walk([](const T& m) { return m.exists; }, function);
    }
    // Members that are instances of U (subclasses included).
    template <class U> void forEachOfType(const std::function<void(const Ref<U>&)>& function) {
        if (!function) return;
        for (std::size_t i = 0; i < members.size(); ++i) {
            Ref<U> member = ofClass<U>(members[i], false);
            if (member) function(member);
        }
    }

    // Stable sort of the slots with function(order, a, b). Empty slots go to the end and are never
    // handed to the comparator, so comparators that read both members are safe on groups with holes.
    virtual void sort(const SortFunction& function, std::int32_t order = FlxSort::ASCENDING) {
        if (!function) return;
        MemberList sorted;
        sorted.reserve(members.size());
        std::size_t empty = 0;
        for (const Ref<T>& member : members) {
            if (member)
                sorted.push_back(member);
            else
                ++empty;
        }
        mergeSort(sorted, function, order);
        sorted.resize(sorted.size() + empty);
        members.swap(sorted);
        syncLength();
        forgetIndex();
    }

    Ref<FlxBasic> memberAt(std::int32_t index) const override {
        if (index < 0 || static_cast<std::size_t>(index) >= members.size()) return nullptr;
        return members[static_cast<std::size_t>(index)];
    }

    // ---- life cycle -------------------------------------------------------------------------

    // Members that exist and are active.
    void update() override {
        WalkGuard walking(*this);
        for (std::size_t i = 0; i < members.size(); ++i) {
            T* const member = members[i].get();
            if (member && member->exists && member->active) member->update();
        }
    }

    // Members that exist and are visible.
    void draw() override {
        WalkGuard walking(*this);
        for (std::size_t i = 0; i < members.size(); ++i) {
            T* const member = members[i].get();
            if (member && member->exists && member->visible) member->draw();
        }
    }

    // Kills every existing member, then the group.
    void kill() override {
        for (std::size_t i = 0; i < members.size(); ++i) {
            Ref<T> member = members[i];
            if (member && member->exists) member->kill();
        }
        FlxBasic::kill();
    }

    // Destroys every member and lets go of them; the group is left empty.
    void destroy() override {
        FlxBasic::destroy();
        MemberList old;
        old.swap(members);
        syncLength();
        forgetIndex();
        _index.slots = {};
        for (const Ref<T>& member : old)
            if (member) member->destroy();
        for (Ref<T>& member : old) release(std::move(member));
    }

protected:
    void syncLength() { length = static_cast<std::int32_t>(members.size()); }
    // The slot index no longer describes the slots (after a change add does not follow).
    void forgetIndex() {
        _index.valid = false;
        _index.scans = 0;
    }

private:
    static constexpr std::size_t NO_SLOT = static_cast<std::size_t>(-1);
    // Scans of a large group without a valid index before one is built: a group that alternates
    // splices and adds keeps to the plain scan instead of rebuilding the index every time.
    static constexpr std::int32_t SCANS_BEFORE_INDEX = 16;

    // Member -> slot, and no empty slot below firstFree. Describes the slots while valid and while
    // the list has the length and storage it had after the group's last own change.
    struct SlotIndex {
        std::unordered_map<const T*, std::size_t> slots;
        std::size_t firstFree = 0;
        const void* storage = nullptr;
        std::size_t size = 0;
        bool valid = false;
        std::int32_t scans = 0;
    };
    SlotIndex _index;

    bool indexMatches() const {
        return _index.valid && _index.storage == static_cast<const void*>(members.data()) &&
               _index.size == members.size();
    }
    void noteShape() {
        _index.storage = members.data();
        _index.size = members.size();
    }
    // True when the index can serve add: it matches, or the group has been scanned often enough
    // since it last changed behind the index to rebuild it now.
    bool indexReady() {
        if (indexMatches()) return true;
        if (++_index.scans < SCANS_BEFORE_INDEX) return false;
        rebuildIndex();
        return true;
    }
    void rebuildIndex() {
        _index.slots.clear();
        _index.slots.reserve(members.size());
        _index.firstFree = members.size();
        for (std::size_t i = 0; i < members.size(); ++i) {
            const T* const member = members[i].get();
            if (member)
                _index.slots.emplace(member, i); // the first slot wins, as the scan would find it
            else if (_index.firstFree == members.size())
                _index.firstFree = i;
        }
        _index.valid = true;
        _index.scans = 0;
        noteShape();
    }
    // The slot holding the member, or NO_SLOT.
    std::size_t slotOf(const T* member) const {
        if (indexMatches()) {
            auto it = _index.slots.find(member);
            if (it != _index.slots.end() && it->second < members.size() && members[it->second].get() == member)
                return it->second;
            if (it == _index.slots.end()) return NO_SLOT;
        }
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i].get() == member) return i;
        return NO_SLOT;
    }
    Ref<T> addIndexed(const Ref<T>& object) {
        const T* const wanted = object.get();
        auto found = _index.slots.find(wanted);
        if (found != _index.slots.end()) {
            if (found->second < members.size() && members[found->second].get() == wanted) return object;
            rebuildIndex(); // a slot changed in place behind the index
            if (_index.slots.count(wanted) != 0) return object;
        }
        std::size_t& free = _index.firstFree;
        while (free < members.size() && members[free]) ++free;
        if (free < members.size()) {
            members[free] = object;
            _index.slots.emplace(wanted, free);
            ++free;
            return object;
        }
        if (maxSize > 0 && length >= maxSize) return object;
        members.push_back(object);
        syncLength();
        _index.slots.emplace(wanted, members.size() - 1);
        free = members.size();
        noteShape();
        return object;
    }

    // A class value that can be empty (an empty std::function or a null function pointer) means "no class".
    template <class F>
    static constexpr bool mayBeEmpty = std::is_pointer_v<F> || detail::IsStdFunction<F>::value;

    template <class U> static Ref<U> castMember(const Ref<T>& member) {
        if constexpr (std::is_same_v<U, T>)
            return member;
        else
            return std::dynamic_pointer_cast<U>(member);
    }

    template <class U> static Ref<U> ofClass(const Ref<T>& member, bool exact) {
        if (!member) return nullptr;
        Ref<U> typed = castMember<U>(member);
        if (!typed) return nullptr;
        if (exact && typeid(*member) != typeid(U)) return nullptr;
        return typed;
    }

    template <class U, class F> Ref<U> addNew(F& objectClass) {
        Ref<U> created = objectClass();
        if (!created) return nullptr;
        add(created);
        return created;
    }

    // The full limited group's next slot. An empty slot there (left by remove) is filled with a new
    // instance when a class is given, and passed over otherwise.
    template <class U> Ref<T> recycleSlot(const std::function<Ref<U>()>& objectClass, bool revive) {
        for (std::int32_t tries = 0; tries < maxSize; ++tries) {
            const std::int32_t index = _marker;
            if (++_marker >= maxSize) _marker = 0;
            if (index < 0 || static_cast<std::size_t>(index) >= members.size()) continue;
            Ref<T> member = members[static_cast<std::size_t>(index)];
            if (member) {
                if (revive) member->revive();
                return member;
            }
            if (objectClass) {
                Ref<U> created = objectClass();
                if (!created) return nullptr;
                members[static_cast<std::size_t>(index)] = created;
                forgetIndex();
                return created;
            }
        }
        return nullptr;
    }

    template <class Pred> Ref<T> findFirst(Pred pred) const {
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Ref<T>& member = members[i];
            if (member && pred(*member)) return member;
        }
        return nullptr;
    }

    template <class Pred> std::int32_t countOf(Pred pred) const {
        std::int32_t count = -1;
        for (std::size_t i = 0; i < members.size(); ++i) {
            const Ref<T>& member = members[i];
            if (!member) continue;
            if (count < 0) count = 0;
            if (pred(*member)) ++count;
        }
        return count;
    }

    template <class Pred> void walk(Pred pred, const Function& function) {
        if (!function) return;
        for (std::size_t i = 0; i < members.size(); ++i) {
            Ref<T> member = members[i];
            if (member && pred(*member)) function(member);
        }
    }

    // Bottom-up merge sort: stable, and safe with any comparator (it never reads outside the list,
    // whatever the comparator answers).
    static void mergeSort(MemberList& list, const SortFunction& function, std::int32_t order) {
        const std::size_t n = list.size();
        if (n < 2) return;
        MemberList buffer(n);
        for (std::size_t width = 1; width < n; width *= 2) {
            for (std::size_t lo = 0; lo < n; lo += 2 * width) {
                const std::size_t mid = std::min(lo + width, n);
                const std::size_t hi = std::min(lo + 2 * width, n);
                std::size_t a = lo;
                std::size_t b = mid;
                std::size_t out = lo;
                while (a < mid && b < hi) {
                    // The later entry goes first only when the comparator places it before.
                    if (function(order, list[a], list[b]) > 0)
                        buffer[out++] = list[b++];
                    else
                        buffer[out++] = list[a++];
                }
                while (a < mid) buffer[out++] = list[a++];
                while (b < hi) buffer[out++] = list[b++];
            }
            list.swap(buffer);
        }
    }
};

} // namespace flixkit
