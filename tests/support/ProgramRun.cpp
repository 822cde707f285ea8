#include "support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdio>

namespace testsupport {

std::filesystem::path skorvexProgram() {
    return std::filesystem::current_path() / "skorvex";
}

ProgramRun runSkorvex(const std::string& args, const std::string& env, const std::string& from) {
    // Mesa unloads its driver at exit, which LeakSanitizer would misread as leaks of the program.
    std::string cmd =
        "ASAN_OPTIONS=detect_leaks=0 " + env + " '" + skorvexProgram().string() + "' " + args + " 2>&1";
    if (!from.empty()) cmd = "cd '" + from + "' && " + cmd;
    ProgramRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.output += buf;
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace testsupport
