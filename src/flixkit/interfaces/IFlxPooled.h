#pragma once
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

// An object that goes back to its class's pool with put(). Implementers keep an `_inPool` flag
// so that a second put() is harmless.
class IFlxPooled : public IFlxDestroyable {
public:
    virtual void put() = 0;
};

} // namespace flixkit
