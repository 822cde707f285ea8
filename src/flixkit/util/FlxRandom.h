#pragma once
// The one process-wide pseudo-random generator: a multiplicative congruential step (multiplier 48271,
// modulus 2147483647) whose product wraps in 32 bits. Every draw anywhere in the program is one step
// of the shared state; hot loops that draw inline must use generate() (or step()) so the sequence
// stays the same.
#include <cstdint>
#include <vector>

#include "flixkit/Dynamic.h"

namespace flixkit {

class FlxRandom {
public:
    static constexpr std::int32_t MULTIPLIER = 48271;
    static constexpr std::int32_t MODULUS = 2147483647;

    static std::int32_t globalSeed;
    static std::int32_t _internalSeed;
    static std::int32_t _intHelper;
    static std::int32_t _intHelper2;
    static std::int32_t _intHelper3;
    static double _floatHelper;
    static std::int32_t _red;
    static std::int32_t _green;
    static std::int32_t _blue;
    static std::int32_t _alpha;

    // Restores the start-up values (state and seed 1, scratch values 0).
    static void resetStatics();

    // A seed below 1 becomes 1; restarts the sequence. Returns the stored seed.
    static std::int32_t set_globalSeed(std::int32_t seed);
    // Seeds from the standard library's uniform random real in [0, 1).
    static std::int32_t resetGlobalSeed();

    // The step on a given state, without touching the shared one.
    static constexpr std::int32_t step(std::int32_t s) {
        const auto p = static_cast<std::int32_t>(static_cast<std::uint32_t>(s) * 48271u);
        const std::int32_t r = p % MODULUS; // truncating: sign of p
        return r & 0x7FFFFFFF;
    }

    // One step; returns the new state.
    static std::int32_t generate() { return _internalSeed = step(_internalSeed); }
    // "int" and "float" are C++ keywords.
    static std::int32_t int_() { return generate(); }
    static double float_() { return static_cast<double>(generate()) / MODULUS; }

    // Uniform from min to max inclusive, redrawing while the value is in `excludes`.
    static std::int32_t intRanged(std::int32_t min = 0, std::int32_t max = MODULUS,
                                  const std::vector<std::int32_t>* excludes = nullptr);
    // Uniform from min (included) towards max (excluded).
    static double floatRanged(double min = 0, double max = 1, const std::vector<double>* excludes = nullptr);
    static bool chanceRoll(double chance = 50);
    static std::int32_t sign(double chance = 50);
    // An index with probability proportional to its weight. When no index is chosen (no positive
    // weight, or rounding past the last one) the last positive-weight index is returned, else 0.
    static std::int32_t weightedPick(const std::vector<double>& weights);

    // A random element between two indices (null / default for an empty array or an index outside
    // it).
    template <class T>
    static T getObject(const std::vector<T>& array, std::int32_t start = 0, std::int32_t end = 0) {
        if (array.empty()) return T{};
        const std::int32_t index = pickIndex(static_cast<std::int32_t>(array.size()), start, end);
        if (index < 0 || index >= static_cast<std::int32_t>(array.size())) return T{};
        return array[static_cast<std::size_t>(index)];
    }
    // `count` exchanges of two random elements, in place.
    template <class T> static std::vector<T>& shuffleArray(std::vector<T>& array, std::int32_t count) {
        if (array.empty()) return array;
        const auto last = static_cast<std::int32_t>(array.size()) - 1;
        for (std::int32_t i = 0; i < count; ++i) {
            _intHelper2 = intRanged(0, last);
            _intHelper3 = intRanged(0, last);
            std::swap(array[static_cast<std::size_t>(_intHelper2)],
                      array[static_cast<std::size_t>(_intHelper3)]);
        }
        return array;
    }

    static std::uint32_t color(std::int32_t min = 0, std::int32_t max = 255, std::int32_t alpha = 255,
                               bool greyScale = false);
    static std::uint32_t colorExt(std::int32_t redMin = 0, std::int32_t redMax = 255,
                                  std::int32_t greenMin = 0, std::int32_t greenMax = 255,
                                  std::int32_t blueMin = 0, std::int32_t blueMax = 255,
                                  std::int32_t alphaMin = -1, std::int32_t alphaMax = -1);

    // The index the object pick draws for an array of `length` elements (may lie outside it when
    // start is beyond the end, as the pick leaves start uncorrected).
    static std::int32_t pickIndex(std::int32_t length, std::int32_t start, std::int32_t end);
};

} // namespace flixkit
