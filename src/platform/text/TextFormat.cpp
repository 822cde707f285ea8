/*
 * Builds and merges TextFormat values. The constructor stores each optional property, moving the
 * strings in, and applyTo layers one format over another, property by property.
 */
#include "platform/text/TextFormat.h"

#include <utility>

namespace platform {

TextFormat::TextFormat(std::optional<std::string> font, std::optional<double> size,
                       std::optional<std::uint32_t> color, std::optional<bool> bold,
                       std::optional<bool> italic, std::optional<bool> underline,
                       std::optional<std::string> url, std::optional<std::string> target,
                       std::optional<std::string> align, std::optional<double> leading)
    : font(std::move(font)), size(size), color(color), bold(bold), italic(italic), underline(underline),
      url(std::move(url)), target(std::move(target)), align(std::move(align)), leading(leading) {}

// Only properties this format sets overwrite; an unset one never clears a property on onto. For
// example, applying {bold=true} onto {font set, bold=false} keeps that font and sets bold to true.
void TextFormat::applyTo(TextFormat& onto) const {
    if (font) onto.font = font;
    if (size) onto.size = size;
    if (color) onto.color = color;
    if (bold) onto.bold = bold;
    if (italic) onto.italic = italic;
    if (underline) onto.underline = underline;
    if (url) onto.url = url;
    if (target) onto.target = target;
    if (align) onto.align = align;
    if (leading) onto.leading = leading;
}

} // namespace platform
