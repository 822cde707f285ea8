// Memory through a game: runs wave_memory (bench/memory/WaveMemory.cpp, built beside this program)
// in a process of its own and reports its figures as counters, in MB (10^6 bytes).
//
// Counters: peak_rss_start (start-up to the debug menu), peak_rss_waveN (each wave, from its set-up
// to the next wave's), peak_rss_highest, growth (last wave's peak less the first's), and for the last
// wave's street 300 frames in: rss_file (mapped files: program, libraries, the GL driver's code),
// heap_used, heap_kept (free memory the allocator keeps), pixels (bitmaps' CPU pixels),
// frame_pixels (the part sprites keep for pixel tests), textures and sounds.
// SKORVEX_MEMORY_FROM=N picks the first wave (1 by default), SKORVEX_MEMORY_WAVES=K how many waves
// in a row (3 by default).
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace memorybench {

int fromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

// key=value pairs of one output line.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string pair;
    while (in >> pair)
        if (const auto eq = pair.find('='); eq != std::string::npos) out[pair.substr(0, eq)] = pair.substr(eq + 1);
    return out;
}

void BM_WaveMemory(benchmark::State& bench) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = (self.parent_path() / "wave_memory").string() + " --from " +
                                std::to_string(fromEnvironment("SKORVEX_MEMORY_FROM", 1)) + " --waves " +
                                std::to_string(fromEnvironment("SKORVEX_MEMORY_WAVES", 3));
    for (auto _ : bench) {
        FILE* run = popen(command.c_str(), "r");
        if (!run) {
            bench.SkipWithError("wave_memory cannot be started");
            return;
        }
        std::array<char, 1024> buffer{};
        std::string line;
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), run)) {
            line = buffer.data();
            std::fputs(line.c_str(), stderr);
            auto f = fields(line);
            const std::string phase = f["phase"];
            auto number = [&f](const char* key) { return std::atof(f[key].c_str()); };
            if (phase == "all") {
                bench.counters["peak_rss_highest"] = number("highest_peak_rss");
                bench.counters["growth"] = number("growth");
            } else if (phase.find(".street") != std::string::npos) {
                for (const char* key : {"rss_file", "heap_used", "heap_kept", "pixels", "frame_pixels", "textures",
                                        "sounds"})
                    bench.counters[key] = number(key);
            } else if (!phase.empty()) {
                bench.counters["peak_rss_" + phase] = number("peak_rss");
            }
        }
        if (pclose(run) != 0) bench.SkipWithError("wave_memory failed (its output went to standard error)");
    }
}
BENCHMARK(BM_WaveMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace memorybench
