/*
 * Wraps the platform XML node API with the lookups and number readers the TMX readers share. Each
 * accessor turns a missing element, a missing attribute or an out-of-range number into an FlxError
 * whose text names the node through nodeName(), so callers can report where a document is
 * malformed. The optional-attribute readers look the value up directly, so absence yields the
 * default instead of an error.
 */
#include "flixkit/addons/editors/tiled/TiledXml.h"

#include <cstdint>

#include "flixkit/FlxError.h"
#include "platform/Std.h"

namespace flixkit::tiledxml {

std::string nodeName(const platform::XmlElement& element) {
    // The document node has no element name of its own, so messages call it Document.
    return element.isDocument() ? std::string("Document") : element.name();
}

platform::XmlElement element(const platform::XmlElement& parent, std::string_view name) {
    std::optional<platform::XmlElement> child = parent.firstElement(name);
    if (!child) throw FlxError(nodeName(parent) + " is missing element " + std::string(name));
    return *child;
}

std::vector<platform::XmlElement> elements(const platform::XmlElement& parent, std::string_view name) {
    return parent.elements(name);
}

bool hasElement(const platform::XmlElement& parent, std::string_view name) {
    return parent.hasElement(name);
}

std::string attribute(const platform::XmlElement& element, std::string_view name) {
    // Checked before the look-up, so asking the document node for an attribute gives its own
    // message rather than a missing-attribute one.
    if (element.isDocument()) throw FlxError("Cannot access document attribute " + std::string(name));
    std::optional<std::string> value = element.attribute(name);
    if (!value) throw FlxError(element.name() + " is missing attribute " + std::string(name));
    return *value;
}

bool hasAttribute(const platform::XmlElement& element, std::string_view name) {
    return element.hasAttribute(name);
}

namespace {

bool isBlank(std::string_view text) {
    for (char c : text)
        if (!((c >= 9 && c <= 13) || c == ' ')) return false;
    return true;
}

} // namespace

std::string innerData(const platform::XmlElement& element) {
    const std::string name = nodeName(element);
    const std::vector<platform::XmlNode> children = element.children();
    if (children.empty()) throw FlxError(name + " does not have data");
    if (children.size() == 1) {
        // A lone child is accepted only if isText() holds, and its value is returned as is,
        // surrounding white space included.
        if (!children[0].isText()) throw FlxError(name + " does not have data");
        return children[0].value();
    }
    // A CDATA section wrapped in white space (the usual indented layout) still counts as the data.
    const platform::XmlNode* cdata = nullptr;
    // One CDATA child is allowed. A second CDATA, any other node kind, or text with any non-blank
    // character throws.
    for (const platform::XmlNode& child : children) {
        if (child.kind() == platform::XmlNodeKind::CData && !cdata) {
            cdata = &child;
        } else if (child.kind() != platform::XmlNodeKind::Text || !isBlank(child.value())) {
            throw FlxError(name + " does not only have data");
        }
    }
    // Children that are only blank text, with no CDATA section, also count as having no data.
    if (!cdata) throw FlxError(name + " does not only have data");
    return cdata->value();
}

std::int32_t parseInt(std::string_view text) {
    // Unparseable text reads 0 rather than throwing.
    return platform::Std::parseInt(text).value_or(0);
}

namespace {

// The text's true value, refused outside lo … hi.
std::int64_t tiledValueWithin(std::string_view text, std::string_view what, std::int64_t lo, std::int64_t hi,
                              std::string_view range) {
    // Parsed in 64 bits, so values just past the 32-bit limits are seen and refused instead of
    // wrapped. Text with no number reads 0, which both callers' ranges accept.
    const std::int64_t value = platform::Std::parseLong(text).value_or(0);
    if (value < lo || value > hi)
        throw FlxError(std::string(what) + " " + platform::Std::quoteToken(text) + " is outside the " +
                       std::string(range) + " range");
    return value;
}

} // namespace

std::int32_t parseInt32(std::string_view text, std::string_view what) {
    return static_cast<std::int32_t>(tiledValueWithin(text, what, INT32_MIN, INT32_MAX, "32-bit integer"));
}

std::int32_t parseGid(std::string_view text, std::string_view what) {
    // The upper bound is the unsigned maximum so gids carrying the horizontal flag pass; the lower
    // bound still admits negative text down to INT32_MIN.
    const std::int64_t value = tiledValueWithin(text, what, INT32_MIN, UINT32_MAX, "32-bit gid");
    // Values above INT32_MAX keep their bits: 2147483649 becomes -2147483647, whose top bit is the
    // horizontal-flip flag.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::string attributeName(const platform::XmlElement& element, std::string_view name) {
    return nodeName(element) + " attribute " + std::string(name);
}

double parseFloat(std::string_view text) {
    return platform::Std::parseFloat(text);
}

std::int32_t intAttribute(const platform::XmlElement& element, std::string_view name) {
    return parseInt32(attribute(element, name), attributeName(element, name));
}

std::int32_t intAttribute(const platform::XmlElement& element, std::string_view name, std::int32_t absent) {
    // Read without attribute(), so absence gives the default instead of throwing; text that is
    // present but out of range still throws.
    std::optional<std::string> value = element.attribute(name);
    return value ? parseInt32(*value, attributeName(element, name)) : absent;
}

double floatAttribute(const platform::XmlElement& element, std::string_view name, double absent) {
    std::optional<std::string> value = element.attribute(name);
    // Present text that is not a number gives NaN, not the default.
    return value ? parseFloat(*value) : absent;
}

} // namespace flixkit::tiledxml
