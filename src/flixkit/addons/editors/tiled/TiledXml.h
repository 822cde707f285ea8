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
std::int32_t parseInt(std::string_view text);
// A real number, or NaN when the text does not begin with one.
double parseFloat(std::string_view text);

// Optional attributes with their default.
std::int32_t intAttribute(const platform::XmlElement& element, std::string_view name, std::int32_t absent);
double floatAttribute(const platform::XmlElement& element, std::string_view name, double absent);

// The name used in error texts: the element's own, or "Document".
std::string nodeName(const platform::XmlElement& element);

} // namespace flixkit::tiledxml
