#pragma once
// A pool of one kind of effect, made when the wave is set up. take() hands out a member that is no
// longer alive, looking on from the last one handed out; only when every member is busy does it
// make one more, so a wave settles at the size its busiest moment needed.
#include <cstddef>
#include <vector>

#include "flixkit/Ref.h"

namespace skorvex {

template <class T> class EffectPool {
public:
    template <class Make> void fill(std::size_t count, Make make) {
        _items.reserve(count * 2);
        for (std::size_t i = 0; i < count; ++i) {
            auto item = make();
            item->kill();
            _items.push_back(item);
        }
    }

    template <class Make> flixkit::Ref<T> take(Make make) {
        for (std::size_t n = 0; n < _items.size(); ++n) {
            _next = (_next + 1) % _items.size();
            if (!_items[_next]->alive) return _items[_next];
        }
        auto item = make();
        _items.push_back(item);
        return item;
    }

    std::size_t size() const { return _items.size(); }
    void clear() { _items.clear(); }

private:
    std::vector<flixkit::Ref<T>> _items;
    std::size_t _next = 0;
};

} // namespace skorvex
