// Scripted input: a script is read or refused with PlatformError naming the line, in a short,
// printable message; what is read is in frame order with every number in its range.
#include <string>

#include "platform/PlatformError.h"
#include "platform/input/ScriptedInput.h"
#include "support/FuzzSupport.h"

using namespace platform;
using fuzzsupport::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const ScriptedInput script = ScriptedInput::parse(fuzzsupport::text(data, size), "fuzz.input");
        int previous = 1;
        for (const ScriptedAction& a : script.actions()) {
            check(a.frame >= previous && a.frame <= 100000000, "actions are in frame order");
            previous = a.frame;
            check(a.pad >= 0 && a.pad <= 15, "pad numbers are in range");
        }
        check(script.padsNeeded() <= 16, "at most 16 pads are needed");
    } catch (const PlatformError& e) {
        const std::string message = e.what();
        check(message.rfind("fuzz.input:", 0) == 0, "messages name the script and line");
        check(fuzzsupport::tidyMessage(message, 400), "script messages are short and printable");
    }
    return 0;
}
