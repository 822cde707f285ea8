/*
 * Checks XmlDocument parsing and XmlElement access to attributes, child elements, text and child
 * nodes of every kind, and that nodes stay usable after the document handle goes away. It also
 * covers entities in a DOCTYPE that are not expanded, error messages that give the position, and
 * the check for duplicate attributes on a very large element.
 */
#include "platform/xml/Xml.h"
#include "platform/PlatformError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::PlatformError;
using platform::XmlDocument;
using platform::XmlElement;
using platform::XmlNodeKind;

namespace {

// A small tile map with properties, a tileset, a layer whose data is base64 text wrapped in white
// space, and a layer whose data is CDATA spanning a line break.
const char* const kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="4" height="2" tilewidth="32" tileheight="32">
 <properties>
  <property name="noload" value="Hidden"/>
 </properties>
 <tileset firstgid="1" name="Tiles">
  <image source="../images/Tiles.png" width="128" height="64"/>
 </tileset>
 <layer name="Ground" width="4" height="2">
  <data encoding="base64">
   AQAAAA==
  </data>
 </layer>
 <layer name="Sky" width="4" height="2"><data encoding="csv"><![CDATA[1,2,
3,4]]></data></layer>
</map>
)";

// Gives each element as its name and its "name" attribute, for example "layer:Ground", or
// "properties:" when the attribute is missing.
std::vector<std::string> namesOf(const std::vector<XmlElement>& elements) {
    std::vector<std::string> names;
    for (const auto& e : elements) names.push_back(e.name() + ":" + e.attribute("name").value_or(""));
    return names;
}

// Returns an empty string when the text parses, so a search for an expected message then fails the
// check.
std::string parseError(const std::string& text) {
    try {
        XmlDocument::parse(text);
    } catch (const PlatformError& error) {
        return error.what();
    }
    return "";
}

} // namespace

// The root is the document node: it has an empty name and no attributes, and the map element is
// its child.
TEST(XmlTest, ElementAndAttributeAccess) {
    const auto document = XmlDocument::parse(kMap);
    const XmlElement root = document->root();
    EXPECT_TRUE(root.isDocument());
    EXPECT_EQ(root.name(), "");
    EXPECT_FALSE(root.hasAttribute("version"));

    const auto map = root.firstElement("map");
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->isDocument());
    EXPECT_EQ(map->name(), "map");
    EXPECT_EQ(document->documentElement()->name(), "map");

    // attributes: by name, presence, and all in document order
    EXPECT_EQ(map->attribute("tilewidth"), "32");
    EXPECT_TRUE(map->hasAttribute("orientation"));
    EXPECT_FALSE(map->hasAttribute("Orientation")); // names are case-sensitive
    EXPECT_EQ(map->attribute("renderorder"), std::nullopt);
    const auto attributes = map->attributes();
    // Six attributes, from version to tileheight, in the order they are written.
    ASSERT_EQ(attributes.size(), 6u);
    EXPECT_EQ(attributes.front(), (std::pair<std::string, std::string>{"version", "1.0"}));
    EXPECT_EQ(attributes.back(), (std::pair<std::string, std::string>{"tileheight", "32"}));

    // child elements: first by name, all by name, all, presence
    EXPECT_EQ(namesOf(map->elements("layer")), (std::vector<std::string>{"layer:Ground", "layer:Sky"}));
    EXPECT_EQ(namesOf(map->elements()),
              (std::vector<std::string>{"properties:", "tileset:Tiles", "layer:Ground", "layer:Sky"}));
    EXPECT_EQ(map->firstElement("layer")->attribute("name"), "Ground");
    EXPECT_TRUE(map->hasElement("tileset"));
    EXPECT_FALSE(map->hasElement("objectgroup"));
    EXPECT_FALSE(map->firstElement("objectgroup"));
    EXPECT_TRUE(map->elements("objectgroup").empty());
    EXPECT_FALSE(map->hasElement("property")); // only direct children count
}

TEST(XmlTest, TextContentKeepsWhiteSpaceAndCData) {
    const auto document = XmlDocument::parse(kMap);
    const auto map = *document->root().firstElement("map");
    const auto layers = map.elements("layer");

    const auto base64 = *layers[0].firstElement("data");
    // The text between the tags is kept whole, including the line breaks and indentation around
    // the base64.
    EXPECT_EQ(base64.text(), "\n   AQAAAA==\n  ");
    const auto children = base64.children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].kind(), XmlNodeKind::Text);

    const auto csv = *layers[1].firstElement("data");
    // CDATA content comes back without its markers and keeps its line break. It is its own node
    // kind but still counts as text.
    EXPECT_EQ(csv.text(), "1,2,\n3,4");
    ASSERT_EQ(csv.children().size(), 1u);
    EXPECT_EQ(csv.children()[0].kind(), XmlNodeKind::CData);
    EXPECT_TRUE(csv.children()[0].isText());

    // An element with no content has no child node; one with only elements has no text.
    EXPECT_TRUE(map.firstElement("tileset")->firstElement("image")->children().empty());
    EXPECT_EQ(map.firstElement("tileset")->firstElement("image")->text(), "");
}

TEST(XmlTest, ChildNodesOfEveryKindAreKept) {
    // The children are: two spaces, CDATA, one space, a comment, an empty element and the text
    // "a&amp;b&#65;".
    const auto document = XmlDocument::parse("<d>  <![CDATA[x<y]]> <!--note--><e/>a&amp;b&#65;</d>");
    const auto d = *document->root().firstElement("d");
    std::vector<XmlNodeKind> kinds;
    for (const auto& node : d.children()) kinds.push_back(node.kind());
    EXPECT_EQ(kinds,
              (std::vector<XmlNodeKind>{XmlNodeKind::Text, XmlNodeKind::CData, XmlNodeKind::Text,
                                        XmlNodeKind::Comment, XmlNodeKind::Element, XmlNodeKind::Text}));
    EXPECT_EQ(d.children()[0].value(), "  ");
    EXPECT_EQ(d.children()[3].value(), "note");
    EXPECT_EQ(d.children()[4].name(), "e");
    EXPECT_TRUE(d.children()[4].asElement());
    EXPECT_FALSE(d.children()[3].asElement());
    // text() joins the text and CDATA children and skips the comment: "  " + "x<y" + " " + "a&bA".
    EXPECT_EQ(d.text(), "  x<y a&bA");
}

// The element outlives the scope holding the parsed document and can still be read afterwards.
TEST(XmlTest, NodesKeepTheirDocumentAlive) {
    std::optional<XmlElement> layer;
    {
        auto document = XmlDocument::parse(kMap);
        layer = document->root().firstElement("map")->firstElement("layer");
    }
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->attribute("name"), "Ground");
    EXPECT_EQ(layer->firstElement("data")->attribute("encoding"), "base64");
}

TEST(XmlTest, DocumentTypeDeclarationsAreNotExpanded) {
    // Neither internal entities (the "billion laughs") nor external ones are expanded.
    const auto document = XmlDocument::parse(R"(<?xml version="1.0"?>
<!DOCTYPE map [
 <!ENTITY a "aaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY secret SYSTEM "file:///etc/passwd">
]>
<map name="&b;">&secret;&lt;&gt;&amp;&quot;&apos;</map>)");
    const auto map = *document->root().firstElement("map");
    // The attribute keeps "&b;" literally. In the content, only the five predefined entities are
    // replaced, and "&secret;" stays as written.
    EXPECT_EQ(map.attribute("name"), "&b;");
    EXPECT_EQ(map.text(), "&secret;<>&\"'");
}

TEST(XmlTest, MalformedXmlThrowsWithItsPosition) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<map><layer></map>", "line 1"},
        {"<map>\n  <layer name=\"a></layer>\n</map>", "line 2"},
        {"<map>\n<layer/>\n", "line 2"},
        {"", "XML parse error"},
        {"just text", "XML parse error"},
        {"<map>\n <layer a=\"1\" b=\"\" a=\"2\"/></map>", "duplicate attribute \"a\" on element \"layer\""},
    };
    // Each message must contain its expected part: a line number, the general parse error, or the
    // repeated attribute with its element.
    for (const auto& c : cases) {
        const std::string message = parseError(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << " -> " << message;
    }
}

// The duplicate check must stay linear: an element with hundreds of thousands of attributes is
// read (or refused) at once instead of holding the loader for minutes.
TEST(XmlTest, ManyAttributesOnOneElementAreCheckedInLinearTime) {
    // 300000 distinct attributes must all be kept. Then a repeat of the last name is added, so the
    // duplicate is found only after every other attribute has been seen.
    constexpr int kCount = 300'000;
    std::string text = "<map";
    for (int i = 0; i < kCount; ++i) text += " a" + std::to_string(i) + "=\"1\"";
    const std::string distinct = text + "/>";
    const auto document = XmlDocument::parse(distinct);
    EXPECT_EQ(document->root().firstElement("map")->attributes().size(), static_cast<std::size_t>(kCount));
    const std::string repeated = text + " a" + std::to_string(kCount - 1) + "=\"2\"/>";
    EXPECT_NE(parseError(repeated).find("duplicate attribute \"a299999\""), std::string::npos);
}
