#pragma once
#include <memory>

namespace flixkit {

// Engine and game objects are shared by reference and reclaimed when nothing refers to them.
template <class T>
using Ref = std::shared_ptr<T>;

template <class T>
using WeakRef = std::weak_ptr<T>;

} // namespace flixkit
