#pragma once

namespace flixkit {

// Anything that can release what it holds. destroy() must be safe to call twice.
class IFlxDestroyable {
public:
    virtual ~IFlxDestroyable() = default;
    virtual void destroy() = 0;
};

} // namespace flixkit
