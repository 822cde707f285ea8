// Texture-atlas descriptors: read or reported, never more; every frame taken has a source size
// its frame bitmap can be made at.
#include <filesystem>

#include "flixkit/util/loaders/TexturePackerData.h"
#include "platform/assets/Assets.h"
#include "support/FuzzSupport.h"

using namespace flixkit;
using fuzzsupport::check;

// Runs once before any input, so every input's atlas is read under the same initialized asset
// root.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTrace();
    const auto root = fuzzsupport::tempFolder();
    fuzzsupport::writeFile(root / "assets/manifest.json", R"({"assets": []})");
    platform::Assets::init(root / "assets/manifest.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each input overwrites the same atlas file, so nothing from an earlier input stays behind.
    fuzzsupport::writeFile(fuzzsupport::tempFolder() / "assets/atlas.json", fuzzsupport::text(data, size));
    const auto atlas = std::make_shared<TexturePackerData>("assets/atlas.json", "assets/atlas.png");
    for (const auto& frame : atlas->frames) {
        // The lines below read the source size, so a frame without a source size or offset must be
        // caught here first.
        check(frame && frame->sourceSize && frame->offset, "every frame record is whole");
        const double w = frame->sourceSize->x, h = frame->sourceSize->y;
        // Zero-sized sides pass; only a negative side or one beyond kMaxSourceSide fails the
        // check.
        check(w >= 0 && h >= 0 && w <= TexturePackerData::kMaxSourceSide &&
                  h <= TexturePackerData::kMaxSourceSide,
              "source sizes are within the limit");
    }
    // The atlas is destroyed explicitly, after every frame has been checked.
    atlas->destroy();
    return 0;
}
