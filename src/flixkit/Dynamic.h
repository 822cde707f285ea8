#pragma once
// The engine's untyped value; it lives in the platform layer because the save store needs it too.
#include "platform/Dynamic.h"

namespace flixkit {
using Dynamic = platform::Dynamic;
using DynamicObject = platform::DynamicObject;
} // namespace flixkit
