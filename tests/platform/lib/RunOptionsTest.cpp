/*
 * Tests command-line parsing into RunOptions. parse returns either options, or a message with an
 * exit code: 0 for --help and 2 for any bad argument. Parsing also resolves the screenshot path
 * against the starting directory and reads and parses the --input script, so script errors and
 * unreadable files show up as option errors. The last test checks that input files which are not
 * regular files, are too large or hold unprintable bytes are refused with a message under 1000
 * bytes.
 */
#include "platform/RunOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestPaths.h"

using namespace platform;

TEST(RunOptions, GoodOptions) {
    const auto dir = testsupport::freshTempDir("opts");
    const auto script = (dir / "in.txt").string();
    // The script uses pad 2, which makes padsNeeded 3.
    std::ofstream(script) << "1 key down A\n3 pad 2 button down 1\n";
    const auto r = RunOptions::parse(std::vector<std::string>{"--headless", "--frames", "120", "--screenshot",
                                                              "out.png", "--seed=42", "--input", script});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_TRUE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120);
    // The program changes its working directory before saving: the name is fixed at start-up.
    EXPECT_EQ(r.options->screenshot, (std::filesystem::current_path() / "out.png").string());
    EXPECT_EQ(r.options->seed, 42);
    EXPECT_EQ(r.options->inputFile, script);
    EXPECT_EQ(r.options->input.actions().size(), 2u);
    EXPECT_EQ(r.options->input.padsNeeded(), 3);
    // Headless runs render only the frame they save, unless asked to render every frame.
    EXPECT_TRUE(r.options->renderOnlySavedFrame);
    // --draw-every-frame is accepted before --headless, so its check for --headless looks at the
    // whole argument list.
    const auto everyFrame = RunOptions::parse(std::vector<std::string>{"--draw-every-frame", "--headless"});
    ASSERT_TRUE(everyFrame.options) << everyFrame.message;
    EXPECT_TRUE(everyFrame.options->headless);
    EXPECT_FALSE(everyFrame.options->renderOnlySavedFrame);

    // With no arguments the run is windowed, has no frame limit (0), no seed and draws every
    // frame.
    const auto none = RunOptions::parse(std::vector<std::string>{});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->headless);
    EXPECT_EQ(none.options->frames, 0);
    EXPECT_FALSE(none.options->seed);
    EXPECT_FALSE(none.options->renderOnlySavedFrame);

    // --help wins even after valid options: no options are returned, the exit code is 0 and the
    // message is the usage text.
    const auto help = RunOptions::parse(std::vector<std::string>{"--frames", "2", "--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.message.find("--screenshot FILE"), std::string::npos);
}

TEST(RunOptions, UnknownOptionsAndBadValuesExitWithCodeTwo) {
    const auto dir = testsupport::freshTempDir("opts");
    const auto badScript = (dir / "bad.txt").string();
    std::ofstream(badScript) << "1 key down A\n2 key down NOPE\n";
    // Each list must give no options, exit code 2 and a message naming the problem. Numbers must
    // be whole with no trailing characters, --frames must be positive, and values beyond the
    // integer range are refused for both options.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "0"}, "bad value \"0\" for --frames"},
        {{"--frames", "12x"}, "bad value \"12x\""},
        {{"--frames", "-3"}, "bad value \"-3\""},
        {{"--frames", "99999999999999"}, "bad value"},
        {{"--seed", "abc"}, "bad value \"abc\" for --seed"},
        {{"--seed", "2147483648"}, "bad value"},
        {{"--screenshot"}, "--screenshot needs"},
        {{"--headless=yes"}, "takes no value"},
        {{"--headless", "--draw-every-frame=no"}, "takes no value"},
        {{"--draw-every-frame"}, "--draw-every-frame needs --headless"},
        {{"--input", (dir / "absent.txt").string()}, "cannot read input file"},
        {{"--input", badScript}, "bad.txt:2: unknown key name \"NOPE\""},
    };
    for (const auto& [args, message] : cases) {
        const auto r = RunOptions::parse(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.message.find(message), std::string::npos) << r.message;
    }
}

// Scripted input files are outside input: only a regular file of bounded size is read, and what
// the message echoes of it is short and printable.
TEST(RunOptions, HostileInputFilesAreRefusedWithAShortMessage) {
    const auto dir = testsupport::freshTempDir("opts");
    const auto big = dir / "big.txt";
    {
        std::ofstream out(big, std::ios::binary);
        const std::string blankLines(1024 * 1024, '\n');
        // i runs up to kMaxFileBytes / 1 MiB inclusive, so one more block is written than fits,
        // and the file is over the limit whatever the limit's value.
        for (std::size_t i = 0; i <= ScriptedInput::kMaxFileBytes / blankLines.size(); ++i) out << blankLines;
    }
    const auto token = dir / "token.txt";
    // A single line whose key name is five million 0x01 bytes, small enough to pass the size check
    // but unprintable.
    std::ofstream(token, std::ios::binary) << "1 key down " << std::string(5'000'000, '\x01') << "\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir.string(), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {big.string(), "too large"},
        {token.string(), "unknown key name \"\\x01\\x01"},
    };
    for (const auto& [file, message] : cases) {
        const auto r = RunOptions::parse(std::vector<std::string>{"--input", file});
        EXPECT_FALSE(r.options) << file;
        EXPECT_EQ(r.exitCode, 2) << file;
        EXPECT_NE(r.message.find(message), std::string::npos) << r.message.substr(0, 300);
        // However long the bad token is, the echoed part is cut so that the whole message stays
        // under 1000 bytes.
        EXPECT_LT(r.message.size(), 1000u) << file;
    }
}
