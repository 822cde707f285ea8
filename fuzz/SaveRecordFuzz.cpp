// Save records: the reader either reads a record or refuses it with PlatformError; what it reads,
// written and read again, is the same record; and a save file it refuses is kept aside byte for
// byte while the slot starts empty.
#include <cstdlib>
#include <string>

#include "platform/PlatformError.h"
#include "platform/net/Serializer.h"
#include "platform/net/SharedObject.h"
#include "support/FuzzSupport.h"

using namespace platform;
using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::silenceTrace();
    setenv("SKORVEX_SAVE_DIR", fuzzsupport::tempFolder().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzsupport::text(data, size);

    bool readable = false;
    try {
        const Dynamic value = Serializer::unserialize(text);
        readable = value.isRecord();
        // The writer may refuse what grows past its limits when written in its own form (raw bytes
        // become %XX), but never with anything but a clear error.
        std::string written;
        try {
            written = Serializer::serialize(value);
        } catch (const PlatformError&) {
            written.clear();
        }
        if (!written.empty())
            check(Serializer::serialize(Serializer::unserialize(written)) == written,
                  "a record written then read gives the same record");
    } catch (const PlatformError& e) {
        check(fuzzsupport::tidyMessage(e.what(), 300), "reader messages are short and printable");
    }

    const auto folder = fuzzsupport::tempFolder();
    const auto file = folder / "slot.sol";
    const auto aside = folder / "slot.sol.damaged-1";
    fuzzsupport::writeFile(file, text);
    SharedObject::resetCache();
    const Dynamic slot = SharedObject::getLocal("slot")->data();
    check(slot.isRecord(), "a slot always opens with a record");
    if (readable) {
        check(!std::filesystem::exists(aside), "a readable save is not put aside");
    } else {
        check(slot.recordPtr()->empty(), "a damaged save leaves the slot empty");
        check(!std::filesystem::exists(file), "a damaged save is moved out of the way");
        check(fuzzsupport::readFile(aside) == text, "a damaged save is kept byte for byte");
        std::filesystem::remove(aside);
    }
    SharedObject::resetCache();
    return 0;
}
