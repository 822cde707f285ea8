// XML documents: parsed or refused with PlatformError (short, printable message); a parsed document
// never holds one attribute twice on an element, and every node can be walked.
#include <set>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/xml/Xml.h"
#include "support/FuzzSupport.h"

using namespace platform;
using fuzzsupport::check;

namespace xmlfuzz {

void walk(const XmlElement& element, int depth) {
    std::set<std::string> names;
    for (const auto& [name, value] : element.attributes())
        check(names.insert(name).second, "no attribute is given twice on one element");
    for (const XmlNode& node : element.children()) {
        (void)node.value();
        // Depth is bounded by the input size; keep the walk's own stack small all the same.
        if (depth < 200)
            if (const auto child = node.asElement()) walk(*child, depth + 1);
    }
}

} // namespace xmlfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto document = XmlDocument::parse(fuzzsupport::text(data, size));
        xmlfuzz::walk(document->root(), 0);
    } catch (const PlatformError& e) {
        check(fuzzsupport::tidyMessage(e.what(), 400), "XML messages are short and printable");
    }
    return 0;
}
