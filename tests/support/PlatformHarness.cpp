/*
 * Boots and shuts down the platform around a test, with thin helpers for pads and frame capture,
 * plus pixel comparison against golden PNG files. The constructor saves the current run options,
 * installs the test's options and then boots. The destructor shuts down first and restores the
 * options afterwards. matchesGolden writes the actual frame to the output folder, then compares it
 * with the golden copy through compareImages.
 */
#include "support/PlatformHarness.h"

#include <algorithm>
#include <cstdlib>

#include "platform/input/InputInjector.h"
#include "support/TestPaths.h"

namespace testsupport {

// The old options are read in the initializer, before setRunOptions replaces them.
PlatformHarness::PlatformHarness(Config config) : _previousOptions(platform::Lib::runOptions()) {
    // The harness' headless flag wins over whatever the options carried.
    config.options.headless = config.headless;
    platform::Lib::setRunOptions(std::move(config.options));
    platform::Lib::boot(config.width, config.height, config.frameRate, config.background, config.flags,
                        "Skorvex test");
}

PlatformHarness::~PlatformHarness() {
    platform::Lib::shutdown();
    platform::Lib::setRunOptions(std::move(_previousOptions));
}

// Each frame is one runFrame, and a count of zero or less runs none.
void PlatformHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) platform::Lib::runFrame();
}

int PlatformHarness::attachPad(int axes, int buttons, int hats) {
    return platform::Lib::input().pads().attach(axes, buttons, hats);
}

bool PlatformHarness::padButton(int pad, int button, bool down) {
    return platform::Lib::input().pads().setButton(pad, button, down);
}

bool PlatformHarness::padAxis(int pad, int axis, double value) {
    return platform::Lib::input().pads().setAxis(pad, axis, value);
}

bool PlatformHarness::padHat(int pad, int hat, int x, int y) {
    return platform::Lib::input().pads().setHat(pad, hat, x, y);
}

std::filesystem::path PlatformHarness::saveCapture(const std::string& fileName) const {
    const auto path = outputDir() / fileName;
    // Each call captures a new frame rather than reusing an earlier one.
    capture()->savePNG(path.string());
    return path;
}

ImageDifference compareImages(const platform::BitmapData& a, const platform::BitmapData& b, int tolerance) {
    ImageDifference d;
    d.sameSize = a.width() == b.width() && a.height() == b.height();
    // Bitmaps of different sizes return at once with both counts left at zero.
    if (!d.sameSize) return d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const std::uint32_t p = a.getPixel32(x, y), q = b.getPixel32(x, y);
            int worst = 0;
            // Each pixel is compared as its four 8-bit channels, and the worst one counts. For
            // example, 0xFF102030 against 0xFF10202A differs by 6 in the low byte, so with a
            // tolerance of 4 that pixel counts as over.
            for (int shift = 0; shift < 32; shift += 8) {
                const int ca = static_cast<int>((p >> shift) & 0xFF),
                          cb = static_cast<int>((q >> shift) & 0xFF);
                worst = std::max(worst, std::abs(ca - cb));
            }
            d.maxChannelDifference = std::max(d.maxChannelDifference, worst);
            // Only differences strictly above the tolerance count, so a tolerance of 0 means
            // exact.
            if (worst > tolerance) ++d.pixelsOverTolerance;
        }
    }
    return d;
}

::testing::AssertionResult matchesGolden(const platform::BitmapData& frame, const std::string& goldenName,
                                         int tolerance, long allowedPixels) {
    // The frame is written even on success, so it can be looked at.
    const auto actualPath = outputDir() / goldenName;
    frame.savePNG(actualPath.string());
    const auto goldenPath = sourceDir() / "tests" / "golden" / goldenName;
    if (!std::filesystem::exists(goldenPath)) {
        // Any value of the variable counts, because only its presence is tested.
        if (std::getenv("SKORVEX_UPDATE_GOLDEN")) {
            frame.savePNG(goldenPath.string());
            return ::testing::AssertionSuccess() << "wrote the golden image " << goldenPath;
        }
        return ::testing::AssertionFailure() << "no golden image " << goldenPath << " (the frame is at "
                                             << actualPath << "; set SKORVEX_UPDATE_GOLDEN=1 to adopt it)";
    }
    const auto golden = platform::BitmapData::fromFile(goldenPath.string());
    // A golden file that exists but cannot be read fails instead of being replaced.
    if (!golden) return ::testing::AssertionFailure() << "cannot read " << goldenPath;
    const ImageDifference d = compareImages(frame, *golden, tolerance);
    if (!d.sameSize)
        return ::testing::AssertionFailure()
               << "size " << frame.width() << " x " << frame.height() << " differs from " << goldenPath
               << " (" << golden->width() << " x " << golden->height() << ")";
    // With the default allowedPixels of 0, a single pixel over the tolerance fails.
    if (d.pixelsOverTolerance > allowedPixels)
        return ::testing::AssertionFailure()
               << d.pixelsOverTolerance << " pixels differ by more than " << tolerance << " (up to "
               << d.maxChannelDifference << ") from " << goldenPath << "; the frame is at " << actualPath;
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
