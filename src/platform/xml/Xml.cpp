/*
 * Wraps a pugixml document in read-only handle classes. XmlDocument::parse loads the text with
 * fixed options, turns a failure offset into a line and column, then walks the tree once to refuse
 * any element with a repeated attribute. Every XmlNode and XmlElement pairs a pugi node handle
 * with a shared pointer to its document, since the handle points into memory the document owns.
 * Name lookups compare exact bytes, case included.
 */
#include "platform/xml/Xml.h"

#include "platform/PlatformError.h"
#include "platform/Std.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

namespace platform {

namespace {

// parse_ws_pcdata and parse_comments keep the nodes an element really holds; parse_doctype is
// left out so a DTD is skipped, never read.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                   pugi::parse_eol | pugi::parse_ws_pcdata | pugi::parse_comments |
                                   pugi::parse_pi;

// Length first, then bytes, so a name that is only a prefix of the other never matches.
bool sameName(const pugi::char_t* a, std::string_view b) {
    return std::strlen(a) == b.size() && std::memcmp(a, b.data(), b.size()) == 0;
}

// pugixml accepts an attribute given twice on one element; XML does not, and which value a reader
// would see is unclear, so such a document is refused. Returns the first offender, if any.
// One hash set per element keeps the check linear in the number of attributes.
pugi::xml_node duplicateAttribute(const pugi::xml_node& root, std::string& name) {
    // The views point at names the document owns, which outlive the walk; the set is cleared for
    // each element.
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_node node = root.first_child(); node;) {
        // Elements with fewer than two attributes cannot repeat one, so the set is skipped for
        // them.
        if (node.type() == pugi::node_element && node.first_attribute() &&
            node.first_attribute().next_attribute()) {
            seen.clear();
            for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                if (!seen.insert(std::string_view(a.name())).second) {
                    name = a.name();
                    return node;
                }
            }
        }
        // Depth-first walk without recursion, so deep nesting cannot exhaust the stack.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && node != root && !node.next_sibling()) node = node.parent();
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return {};
}

} // namespace

// Node types without a kind of their own, an empty handle included, map to Other.
XmlNodeKind XmlNode::kind() const {
    switch (node_.type()) {
    case pugi::node_document:
        return XmlNodeKind::Document;
    case pugi::node_element:
        return XmlNodeKind::Element;
    case pugi::node_pcdata:
        return XmlNodeKind::Text;
    case pugi::node_cdata:
        return XmlNodeKind::CData;
    case pugi::node_comment:
        return XmlNodeKind::Comment;
    case pugi::node_pi:
        return XmlNodeKind::ProcessingInstruction;
    default:
        return XmlNodeKind::Other;
    }
}

bool XmlNode::isText() const {
    const auto type = node_.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata;
}

std::string XmlNode::name() const {
    const auto type = node_.type();
    if (type != pugi::node_element && type != pugi::node_pi) return {};
    return node_.name();
}

std::string XmlNode::value() const {
    switch (node_.type()) {
    case pugi::node_pcdata:
    case pugi::node_cdata:
    case pugi::node_comment:
    case pugi::node_pi:
        return node_.value();
    default:
        return {};
    }
}

// The element shares this node's document pointer, so it keeps the same document alive.
std::optional<XmlElement> XmlNode::asElement() const {
    if (node_.type() != pugi::node_element) return std::nullopt;
    return XmlElement(document_, node_);
}

// Looks at direct children only, never at deeper descendants.
std::optional<XmlElement> XmlElement::firstElement(std::string_view name) const {
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && sameName(child.name(), name))
            return XmlElement(document_, child);
    }
    return std::nullopt;
}

std::vector<XmlElement> XmlElement::elements(std::string_view name) const {
    std::vector<XmlElement> result;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && sameName(child.name(), name)) {
            result.push_back(XmlElement(document_, child));
        }
    }
    return result;
}

std::vector<XmlElement> XmlElement::elements() const {
    std::vector<XmlElement> result;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) result.push_back(XmlElement(document_, child));
    }
    return result;
}

bool XmlElement::hasElement(std::string_view name) const {
    return firstElement(name).has_value();
}

// Parse refuses repeated attributes, so the first match is the only one.
std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (node_.type() != pugi::node_element) return std::nullopt;
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute()) {
        if (sameName(a.name(), name)) return std::string(a.value());
    }
    return std::nullopt;
}

bool XmlElement::hasAttribute(std::string_view name) const {
    return attribute(name).has_value();
}

std::vector<std::pair<std::string, std::string>> XmlElement::attributes() const {
    std::vector<std::pair<std::string, std::string>> result;
    if (node_.type() != pugi::node_element) return result;
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute()) {
        result.emplace_back(a.name(), a.value());
    }
    return result;
}

// Only direct children count: <a>x<b>y</b>z</a> gives "xz".
std::string XmlElement::text() const {
    std::string result;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) result += child.value();
    }
    return result;
}

std::vector<XmlNode> XmlElement::children() const {
    std::vector<XmlNode> result;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
        result.push_back(XmlNode(document_, child));
    }
    return result;
}

// The constructor is private, so make_shared cannot reach it, yet the document must be owned by a
// shared pointer for shared_from_this in root() and documentElement(). load_buffer copies the
// text, so text need not outlive the call.
std::shared_ptr<XmlDocument> XmlDocument::parse(std::string_view text) {
    std::shared_ptr<XmlDocument> document(new XmlDocument());
    const pugi::xml_parse_result result =
        document->doc_.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_utf8);
    if (!result) {
        // Report where it went wrong as line and column (both from 1).
        const auto offset = static_cast<std::size_t>(result.offset < 0 ? 0 : result.offset);
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw PlatformError("XML parse error at line " + std::to_string(line) + ", column " +
                            std::to_string(column) + ": " + result.description());
    }
    std::string name;
    // Runs only after a successful load, over the whole tree; the returned node names the
    // offending element.
    if (const pugi::xml_node element = duplicateAttribute(document->doc_, name)) {
        throw PlatformError("XML parse error: duplicate attribute " + Std::quoteToken(name) + " on element " +
                            Std::quoteToken(element.name()));
    }
    return document;
}

XmlElement XmlDocument::root() const {
    return XmlElement(shared_from_this(), doc_);
}

std::optional<XmlElement> XmlDocument::documentElement() const {
    // pugixml gives the first element child of the document, or an empty handle when there is
    // none.
    const pugi::xml_node element = doc_.document_element();
    if (!element) return std::nullopt;
    return XmlElement(shared_from_this(), element);
}

} // namespace platform
