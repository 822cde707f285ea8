#pragma once
// Walks a group's member list, skipping empty slots and members the filter rejects. The number of
// slots to walk is fixed when the iterator is made; slots past the list's current end read as empty.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "flixkit/Ref.h"

namespace flixkit {

template <class T> class FlxTypedGroupIterator {
public:
    using Filter = std::function<bool(const Ref<T>&)>;

    // `owner` keeps the list's owner (the group) alive while the iterator walks its list.
    FlxTypedGroupIterator(const std::vector<Ref<T>>& GroupMembers, Filter filter = nullptr,
                          std::shared_ptr<const void> owner = nullptr)
        : _groupMembers(&GroupMembers), _filter(std::move(filter)), _cursor(0),
          _length(static_cast<std::int32_t>(GroupMembers.size())), _owner(std::move(owner)) {}

    // The next member, or null when none remains.
    Ref<T> next() {
        if (!hasNext()) return nullptr;
        return slot(_cursor++);
    }

    // True when a member remains; stops at it without moving past it.
    bool hasNext() {
        while (_cursor < _length) {
            Ref<T> member = slot(_cursor);
            if (member && (!_filter || _filter(member))) break;
            ++_cursor;
        }
        return _cursor < _length;
    }

private:
    Ref<T> slot(std::int32_t index) const {
        const auto i = static_cast<std::size_t>(index);
        return i < _groupMembers->size() ? (*_groupMembers)[i] : nullptr;
    }

    const std::vector<Ref<T>>* _groupMembers;
    Filter _filter;
    std::int32_t _cursor;
    std::int32_t _length;
    std::shared_ptr<const void> _owner;
};

} // namespace flixkit
