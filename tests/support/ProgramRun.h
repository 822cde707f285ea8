#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// What a run of the built program printed (standard output and error) and its exit status
// (-1 when it did not exit normally).
struct ProgramRun {
    int status = -1;
    std::string output;
};

// The game's executable: it is built next to the test executables, and tests run in the build folder.
std::filesystem::path skorvexProgram();

// Runs the program with the given arguments, extra environment assignments ("A=1 B=2") and
// starting folder (empty: the current one).
ProgramRun runSkorvex(const std::string& args, const std::string& env = "", const std::string& from = "");

} // namespace testsupport
