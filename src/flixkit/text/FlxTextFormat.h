#pragma once
// A colour, bold and italic override with its own border colour, applied by a FlxText to a range of
// its characters (start included, end excluded; -1 leaves a bound unset).
#include <cstdint>
#include <memory>
#include <optional>

#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "platform/text/TextFormat.h"

namespace flixkit {

class FlxTextFormat : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxTextFormat)

public:
    // Colours are masked to 24 bits; a Start or End of -1 or less leaves the bound unset.
    explicit FlxTextFormat(std::optional<std::uint32_t> FontColor = std::nullopt,
                           std::optional<bool> Bold = std::nullopt, std::optional<bool> Italic = std::nullopt,
                           std::optional<std::uint32_t> BorderColor = std::nullopt, std::int32_t Start = -1,
                           std::int32_t End = -1)
        : borderColor(BorderColor ? (*BorderColor & 0xFFFFFFu) : 0u), start(Start > -1 ? Start : -1),
          end(End > -1 ? End : -1),
          format(std::make_shared<platform::TextFormat>(
              std::nullopt, std::nullopt,
              FontColor ? std::optional<std::uint32_t>(*FontColor & 0xFFFFFFu) : std::nullopt, Bold, Italic)) {}

    std::uint32_t borderColor = 0;
    std::int32_t start = -1;
    std::int32_t end = -1;
    // Font and size stay unset: the range keeps the text's own.
    std::shared_ptr<platform::TextFormat> format;

    void destroy() override { format = nullptr; }
};

} // namespace flixkit
