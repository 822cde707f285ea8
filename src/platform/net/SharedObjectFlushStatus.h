#pragma once
// What SharedObject::flush answers: the store writes at once, so a flush that returns answers
// FLUSHED (a write that fails throws instead); PENDING is never given.
namespace platform {

enum class SharedObjectFlushStatus { FLUSHED, PENDING };

} // namespace platform
