#pragma once
// The element and attribute access shared by the TMX readers, with the errors a malformed document
// reports, and the number rules for attribute text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/Xml.h"

namespace flixkit::tiledxml {

// The first child element of that name; throws "<parent> is missing element <name>" ("Document"
// for the document node).
platform::XmlElement element(const platform::XmlElement& parent, std::string_view name);
// Every child element of that name, in document order.
std::vector<platform::XmlElement> elements(const platform::XmlElement& parent, std::string_view name);
bool hasElement(const platform::XmlElement& parent, std::string_view name);
// The attribute's text; throws "<element> is missing attribute <name>", or "Cannot access document
// attribute <name>" on the document node.
std::string attribute(const platform::XmlElement& element, std::string_view name);
bool hasAttribute(const platform::XmlElement& element, std::string_view name);
// The element's only text or CDATA child (a CDATA section may be wrapped in white-space text);
// throws "<name> does not have data" or "<name> does not only have data".
std::string innerData(const platform::XmlElement& element);

// "0x"/"0X" hexadecimal, else optional white space, sign and decimal digits; no digits read 0.
// Values beyond 32 bits wrap (colours, and gids whose flag bits fill the high bits).
std::int32_t parseInt(std::string_view text);
// The same reading for a number that sets a 32-bit signed field: a value outside that range is
// refused with "<what> \"<text>\" is outside the 32-bit integer range" (what: "map attribute
// width").
std::int32_t parseInt32(std::string_view text, std::string_view what);
// A gid: unsigned 32 bits with the flip flags in the high bits, so 2147483649 reads as a flipped
// tile 1; refused (as above, "… the 32-bit gid range") only beyond -2^31 … 2^32 - 1.
std::int32_t parseGid(std::string_view text, std::string_view what);
// How the messages above name an attribute: "<element> attribute <name>".
std::string attributeName(const platform::XmlElement& element, std::string_view name);
// A real number, or NaN when the text does not begin with one.
double parseFloat(std::string_view text);

// A required integer attribute read with parseInt32.
std::int32_t intAttribute(const platform::XmlElement& element, std::string_view name);
// Optional attributes with their default; integers are read with parseInt32.
std::int32_t intAttribute(const platform::XmlElement& element, std::string_view name, std::int32_t absent);
double floatAttribute(const platform::XmlElement& element, std::string_view name, double absent);

// The name used in error texts: the element's own, or "Document".
std::string nodeName(const platform::XmlElement& element);

} // namespace flixkit::tiledxml
