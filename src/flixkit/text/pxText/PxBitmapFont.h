#pragma once
// STAND-IN until the text layer is built: the bitmap-font store, which the engine empties at every
// state switch and engine reset.
#include <map>
#include <string>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class PxBitmapFont : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(PxBitmapFont)

public:
    PxBitmapFont() = default;

    // Fonts by name.
    static inline std::map<std::string, Ref<PxBitmapFont>> _storedFonts;

    // Disposes every stored font and starts an empty store.
    static void clearStorage() {
        std::map<std::string, Ref<PxBitmapFont>> old;
        old.swap(_storedFonts);
        for (const auto& entry : old)
            if (entry.second) entry.second->destroy();
    }

    void destroy() override {}
};

} // namespace flixkit
