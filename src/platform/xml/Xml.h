#pragma once
// A read-only XML document tree. Parsing keeps every child node (white-space text, comments,
// processing instructions) so callers can tell exactly what an element holds; no DTD is read and
// no entity beyond the five predefined ones and character references is expanded.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace platform {

class XmlDocument;
class XmlElement;

enum class XmlNodeKind { Document, Element, Text, CData, Comment, ProcessingInstruction, Other };

// Any child node of an element or of the document. It keeps its document alive.
class XmlNode {
public:
    XmlNodeKind kind() const;
    bool isElement() const { return kind() == XmlNodeKind::Element; }
    // Text and CDATA: true.
    bool isText() const;
    // The element or processing-instruction name; empty for other kinds.
    std::string name() const;
    // The text of a text, CDATA, comment or processing-instruction node, as written; empty for
    // elements and the document.
    std::string value() const;
    // This node as an element, when it is one.
    std::optional<XmlElement> asElement() const;

protected:
    friend class XmlDocument;
    friend class XmlElement;
    XmlNode(std::shared_ptr<const XmlDocument> document, pugi::xml_node node)
        : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const XmlDocument> document_;
    pugi::xml_node node_;
};

// An element, or the document node itself (isDocument(): it has children but no name and no
// attributes).
class XmlElement : public XmlNode {
public:
    bool isDocument() const { return kind() == XmlNodeKind::Document; }

    // The first child element with that name, or none.
    std::optional<XmlElement> firstElement(std::string_view name) const;
    // All child elements with that name, in document order.
    std::vector<XmlElement> elements(std::string_view name) const;
    // All child elements, in document order.
    std::vector<XmlElement> elements() const;
    bool hasElement(std::string_view name) const;

    // The attribute's text, or none (always none on the document node).
    std::optional<std::string> attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const;
    // Name and text of every attribute, in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // The text and CDATA children joined in order (comments and child elements left out).
    std::string text() const;
    // Every child node of every kind, in document order.
    std::vector<XmlNode> children() const;

private:
    friend class XmlDocument;
    friend class XmlNode;
    using XmlNode::XmlNode;
};

class XmlDocument : public std::enable_shared_from_this<XmlDocument> {
public:
    // Parses UTF-8 text; malformed XML throws PlatformError naming the line and column.
    static std::shared_ptr<XmlDocument> parse(std::string_view text);

    // The document node: its children are the top-level nodes.
    XmlElement root() const;
    // The top-level element, or none.
    std::optional<XmlElement> documentElement() const;

    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

private:
    XmlDocument() = default;
    pugi::xml_document doc_;
};

} // namespace platform
