#pragma once

namespace flixkit {

// An input manager as the game object and the engine globals see it.
class IFlxInput {
public:
    virtual ~IFlxInput() = default;

    virtual void reset() = 0;
    virtual void update() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;
    virtual void destroy() = 0;
};

} // namespace flixkit
