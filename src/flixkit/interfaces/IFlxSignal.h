#pragma once
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

// The operation set of typed signals. Listener is the signal's listener record (a function with
// an identity key, so that has/remove can find it again); Args are the dispatch arguments.
template <class Listener, class... Args> class IFlxSignal : public IFlxDestroyable {
public:
    virtual void dispatch(Args... args) = 0;
    virtual void add(const Listener& listener) = 0;
    virtual void addOnce(const Listener& listener) = 0;
    virtual void remove(const Listener& listener) = 0;
    virtual void removeAll() = 0;
    virtual bool has(const Listener& listener) const = 0;
};

} // namespace flixkit
