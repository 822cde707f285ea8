/*
 * Implements the draws on the shared generator. Each draw advances _internalSeed through
 * generate() and divides the new state by MODULUS to get a unit value. The static scratch fields
 * keep the last values drawn (indices, floats, colour channels), so they can be read after a call.
 * resetStatics returns all of them to start-up values. Ranged draws retry while the result is
 * excluded, colour draws clamp their bounds into 0..255 first, and pickIndex adjusts the bounds
 * that getObject passes on.
 */
#include "flixkit/util/FlxRandom.h"

#include <algorithm>
#include <random>

#include "platform/Std.h"

namespace flixkit {

std::int32_t FlxRandom::globalSeed = 1;
std::int32_t FlxRandom::_internalSeed = 1;
std::int32_t FlxRandom::_intHelper = 0;
std::int32_t FlxRandom::_intHelper2 = 0;
std::int32_t FlxRandom::_intHelper3 = 0;
double FlxRandom::_floatHelper = 0;
std::int32_t FlxRandom::_red = 0;
std::int32_t FlxRandom::_green = 0;
std::int32_t FlxRandom::_blue = 0;
std::int32_t FlxRandom::_alpha = 0;

void FlxRandom::resetStatics() {
    globalSeed = 1;
    _internalSeed = 1;
    _intHelper = _intHelper2 = _intHelper3 = 0;
    _floatHelper = 0;
    _red = _green = _blue = _alpha = 0;
}

std::int32_t FlxRandom::set_globalSeed(std::int32_t seed) {
    // step(0) is 0, so a zero state would never change; zero and negative seeds are lifted to 1.
    if (seed < 1) seed = 1;
    _internalSeed = seed;
    globalSeed = seed;
    return seed;
}

std::int32_t FlxRandom::resetGlobalSeed() {
    // The engine is seeded once from std::random_device on the first call and then reused.
    static std::mt19937_64 source{std::random_device{}()};
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(source);
    // r lies in [0, 1), so the product is below 2147483647; a result of 0 becomes 1 in
    // set_globalSeed.
    return set_globalSeed(platform::Std::toInt(r * 2147483647));
}

std::int32_t FlxRandom::intRanged(std::int32_t min, std::int32_t max,
                                  const std::vector<std::int32_t>* excludes) {
    // Equal bounds return without drawing, so the shared sequence does not advance.
    if (min == max) {
        _intHelper = min;
        return min;
    }
    if (min > max) std::swap(min, max);
    // The count is computed in 64 bits because max - min + 1 overflows 32 bits for min 0, max
    // MODULUS. With min 1 and max 6, the span is 6, and a unit of 0.5 gives floor(3 + 1) = 4.
    const double span = static_cast<double>(static_cast<std::int64_t>(max) - min + 1);
    while (true) {
        const double unit = static_cast<double>(generate()) / MODULUS;
        _intHelper = platform::Std::floorInt(unit * span + min);
        // Each rejected value costs one more step of the shared sequence.
        if (!excludes || std::find(excludes->begin(), excludes->end(), _intHelper) == excludes->end())
            return _intHelper;
    }
}

double FlxRandom::floatRanged(double min, double max, const std::vector<double>* excludes) {
    if (min == max) {
        _floatHelper = min;
        return min;
    }
    if (min > max) std::swap(min, max);
    while (true) {
        // With min 2 and max 4, a unit of 0.25 gives 2 + 0.25 * 2 = 2.5.
        _floatHelper = min + (static_cast<double>(generate()) / MODULUS) * (max - min);
        if (!excludes || std::find(excludes->begin(), excludes->end(), _floatHelper) == excludes->end())
            return _floatHelper;
    }
}

bool FlxRandom::chanceRoll(double chance) {
    // chance is a percentage, so chance 30 is true when the draw is below 30.
    return floatRanged(0, 100) < chance;
}

std::int32_t FlxRandom::sign(double chance) {
    return floatRanged(0, 100) < chance ? 1 : -1;
}

std::int32_t FlxRandom::weightedPick(const std::vector<double>& weights) {
    // _floatHelper first holds the total weight, then the remainder still to be passed.
    _floatHelper = 0;
    for (double w : weights) _floatHelper += w;
    double r = floatRanged(0, _floatHelper);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // With weights {1, 3}, the total is 4; for r = 2.5, 1 > 2.5 fails and r becomes 1.5, then
        // 3 > 1.5 picks index 1.
        if (weights[i] > r) {
            _intHelper = static_cast<std::int32_t>(i);
            return _intHelper;
        }
        r -= weights[i];
        _floatHelper = r;
    }
    // Nothing chosen: rounding ran past the end, or no weight is positive.
    std::int32_t fallback = 0;
    // Scans from the end for the last positive weight.
    for (std::size_t i = weights.size(); i-- > 0;) {
        if (weights[i] > 0) {
            fallback = static_cast<std::int32_t>(i);
            break;
        }
    }
    _intHelper = fallback;
    return fallback;
}

std::int32_t FlxRandom::pickIndex(std::int32_t length, std::int32_t start, std::int32_t end) {
    if (start < 0) start = 0;
    if (end < start) std::swap(start, end);
    // An end of 0 or past the last index means up to the last index: length 5, start 0 and end 0
    // give intRanged(0, 4).
    if (end <= 0 || end > length - 1) end = length - 1;
    return intRanged(start, end);
}

namespace {
std::int32_t clampChannel(std::int32_t v) {
    // Keeps every channel bound inside one byte.
    return std::clamp(v, 0, 255);
}
std::uint32_t pack(std::int32_t a, std::int32_t r, std::int32_t g, std::int32_t b) {
    // Packs the channels as ARGB: a 255, r 16, g 32 and b 48 give 0xFF102030.
    return static_cast<std::uint32_t>(a) << 24 | (static_cast<std::uint32_t>(r) & 0xFF) << 16 |
           (static_cast<std::uint32_t>(g) & 0xFF) << 8 | (static_cast<std::uint32_t>(b) & 0xFF);
}
} // namespace

std::uint32_t FlxRandom::color(std::int32_t min, std::int32_t max, std::int32_t alpha, bool greyScale) {
    min = clampChannel(min);
    max = clampChannel(max);
    alpha = clampChannel(alpha);
    if (max < min) std::swap(min, max);
    _red = intRanged(min, max);
    if (greyScale) {
        // A grey colour uses one draw instead of three, so it shifts the shared sequence
        // differently.
        _green = _blue = _red;
    } else {
        _green = intRanged(min, max);
        _blue = intRanged(min, max);
    }
    // An alpha of 1 is read as fully opaque (255) and 0 stays 0; values from 2 to 255 are used as
    // they are.
    const std::int32_t a = alpha <= 1 ? alpha * 255 : alpha;
    return pack(a, _red, _green, _blue);
}

std::uint32_t FlxRandom::colorExt(std::int32_t redMin, std::int32_t redMax, std::int32_t greenMin,
                                  std::int32_t greenMax, std::int32_t blueMin, std::int32_t blueMax,
                                  std::int32_t alphaMin, std::int32_t alphaMax) {
    redMin = clampChannel(redMin);
    redMax = clampChannel(redMax);
    greenMin = clampChannel(greenMin);
    greenMax = clampChannel(greenMax);
    blueMin = clampChannel(blueMin);
    blueMax = clampChannel(blueMax);
    // The default of -1 stands for an opaque 255.
    alphaMin = clampChannel(alphaMin == -1 ? 255 : alphaMin);
    alphaMax = clampChannel(alphaMax == -1 ? 255 : alphaMax);
    _red = intRanged(redMin, redMax);
    _green = intRanged(greenMin, greenMax);
    _blue = intRanged(blueMin, blueMax);
    _alpha = intRanged(alphaMin, alphaMax);
    const std::int32_t a = _alpha <= 1 ? _alpha * 255 : _alpha;
    return pack(a, _red, _green, _blue);
}

} // namespace flixkit
