// PNG decoding: every image the game ships, decoded from memory as a wave's set-up decodes them
// (counters: images, MB of pixels made, and pixels per second), and the big sheet decoded a few
// rows a step as a screen prepares the next wave (worst step's CPU time, in ms, at the budget the
// game uses). The file bytes are read once, before timing.
#include <time.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/PngDecoder.h"

namespace pngdecodebench {

struct Image {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

const std::vector<Image>& shippedImages() {
    static const std::vector<Image> images = [] {
        std::vector<Image> all;
        const std::filesystem::path root = std::filesystem::path(SKORVEX_SOURCE_DIR_PATH) / "assets";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".png") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            all.push_back({entry.path().filename().string(),
                           {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
        }
        std::sort(all.begin(), all.end(), [](const Image& a, const Image& b) { return a.name < b.name; });
        return all;
    }();
    return images;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_DecodeShippedImages(benchmark::State& state) {
    const auto& images = shippedImages();
    double pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const Image& image : images) {
            const auto bitmap = platform::BitmapData::fromPNG(image.bytes);
            if (!bitmap) state.SkipWithError(("cannot decode " + image.name).c_str());
            else pixels += static_cast<double>(bitmap->width()) * bitmap->height();
        }
    }
    state.counters["images"] = static_cast<double>(images.size());
    state.counters["MB_pixels"] = pixels * 4 / 1e6;
    state.counters["pixels/s"] =
        benchmark::Counter(pixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeShippedImages)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The largest image, a step at a time with the given pixel budget.
void BM_DecodeInSteps(benchmark::State& state) {
    const auto& images = shippedImages();
    const Image& biggest = *std::max_element(images.begin(), images.end(), [](const Image& a, const Image& b) {
        return a.bytes.size() < b.bytes.size();
    });
    double worst = 0, steps = 0;
    for (auto _ : state) {
        platform::PngDecoder decoder(biggest.bytes);
        steps = 0;
        for (bool done = false; !done; ++steps) {
            const double start = threadCpuMs();
            done = decoder.step(static_cast<std::size_t>(state.range(0)));
            worst = std::max(worst, threadCpuMs() - start);
        }
        benchmark::DoNotOptimize(decoder.take());
    }
    state.SetLabel(biggest.name);
    state.counters["steps"] = steps;
    state.counters["worst_step_ms"] = worst;
}
BENCHMARK(BM_DecodeInSteps)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace pngdecodebench
