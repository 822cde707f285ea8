// Command-line options: the arguments (the input split at NUL bytes) are taken or refused with exit
// code 2 and a short, printable message; nothing escapes as an exception.
//
// Runs in its own empty folder holding one script, and skips absolute paths, so --input reads
// only files made here (not devices or the system's files).
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/RunOptions.h"
#include "support/FuzzSupport.h"

using namespace platform;
using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto folder = fuzzsupport::tempFolder();
    fuzzsupport::writeFile(folder / "a.input", "1 key down A\n2 pad 0 button down 3\n");
    check(chdir(folder.c_str()) == 0, "the fuzz folder can be entered");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    for (const std::string& arg : args)
        if (arg.find('/') != std::string::npos || arg.find("..") != std::string::npos) return 0;
    const RunOptionsResult result = RunOptions::parse(args);
    if (result.options) {
        check(result.exitCode == 0, "accepted options carry exit code 0");
        check(result.options->frames >= 0, "the frame count is not negative");
        return 0;
    }
    check(result.exitCode == 0 || result.exitCode == 2, "refused options exit with 0 (help) or 2");
    check(fuzzsupport::tidyMessage(result.message, 1500), "option messages are short and printable");
    return 0;
}
