#pragma once
// Character styles for a TextField. Every property is optional: applying a format
// (TextField::setTextFormat, defaultTextFormat) changes only the properties it sets and leaves
// the others as the text already has them. A plain value.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class TextFormat {
public:
    TextFormat(std::optional<std::string> font = std::nullopt, std::optional<double> size = std::nullopt,
               std::optional<std::uint32_t> color = std::nullopt, std::optional<bool> bold = std::nullopt,
               std::optional<bool> italic = std::nullopt, std::optional<bool> underline = std::nullopt,
               std::optional<std::string> url = std::nullopt,
               std::optional<std::string> target = std::nullopt,
               std::optional<std::string> align = std::nullopt, std::optional<double> leading = std::nullopt);

    // A font name as registered with Font (its fontName).
    std::optional<std::string> font;
    // In pixels; NaN reads as 12, and sizes are clamped to 1 … TextField::MAX_SIZE when drawn.
    std::optional<double> size;
    // 0xRRGGBB; the top byte is ignored.
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    // Kept and copied with the format; they do not change the drawing.
    std::optional<std::string> url;
    std::optional<std::string> target;
    // A TextFormatAlign value; it applies to whole paragraphs (taken from a paragraph's first
    // character).
    std::optional<std::string> align;
    // Extra pixels below every line of a paragraph (may be negative).
    std::optional<double> leading;

    // Copies each property this format sets onto `onto`.
    void applyTo(TextFormat& onto) const;

    bool operator==(const TextFormat& other) const = default;
};

} // namespace platform
