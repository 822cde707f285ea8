#pragma once
// The sound half of assetgen: a mono sample buffer and the few building blocks every clip is made
// of (oscillators, noise, envelopes, filters, mixing, loop joins), the level rules every clip is
// normalised to, and the WAV and Ogg Vorbis encoders.
//
// Every clip is mono at 22050 Hz: the effects and the chip-style music have little above 10 kHz,
// the mixer plays everything centred, and it keeps the committed audio small.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h" // kPi
#include "Rng.h"

namespace assetgen::audio {

constexpr int kRate = 22050;

// The level window every clip is normalised into (and tests/tools checks): loudness is the
// loudest 100 ms RMS (the whole clip when shorter), peak the largest sample, both in dBFS.
// Peaks stay well under full scale so that several clips at once do not clip in the mixer.
constexpr double kTargetLoudnessDb = -19.0;
constexpr double kPeakCeilingDb = -4.0;
constexpr double kLoudnessMinDb = -25.0;
constexpr double kLoudnessMaxDb = -15.0;
constexpr double kPeakMinDb = -20.0;
constexpr double kPeakMaxDb = -3.0;

using Buffer = std::vector<double>;

inline std::size_t samplesOf(double seconds) {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5);
}
inline double secondsOf(const Buffer& b) { return static_cast<double>(b.size()) / kRate; }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
double gainToDb(double gain);

// MIDI note number to frequency (69 = A 440 Hz).
double noteHz(double note);

// Band-limited enough for our purposes: simple shapes over a phase in cycles [0, 1).
double sine(double phase);
double square(double phase, double duty = 0.5);
double triangle(double phase);
double saw(double phase);
// The same square and saw with their steps smoothed (polyBLEP; dt = frequency / rate), so high
// notes do not fold back into harsh, out-of-tune partials.
double squareBl(double phase, double dt, double duty = 0.5);
double sawBl(double phase, double dt);

// A running oscillator whose frequency may change every sample without clicks.
struct Osc {
    double phase = 0;
    double step(double hz) {
        const double p = phase;
        phase += hz / kRate;
        phase -= static_cast<double>(static_cast<long long>(phase));
        return p;
    }
};

// White noise in [-1, 1) from the project's deterministic generator.
struct Noise {
    explicit Noise(std::uint64_t seed) : rng(seed) {}
    Rng rng;
    double next() { return rng.range(-1.0, 1.0); }
};

// Second-order filter (the usual cookbook forms); coefficients may be re-set while running.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    void lowpass(double hz, double q = 0.707);
    void highpass(double hz, double q = 0.707);
    void bandpass(double hz, double q); // peak gain 1
    double process(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// One-pole low-pass: a cheap smoother.
struct OnePole {
    double y = 0;
    double process(double x, double hz) {
        const double a = 1.0 - std::exp(-2.0 * kPi * hz / kRate);
        y += (x - y) * a;
        return y;
    }
};

// Attack-decay envelope value at time t: linear rise over attack, exponential fall after it with the
// given time constant.
double ad(double t, double attack, double decay);
// Linear attack, hold, linear release (total length attack + hold + release).
double ahr(double t, double attack, double hold, double release);
// Linear interpolation from a to b as t goes 0 -> 1 (clamped).
double lerp(double a, double b, double t);
// Exponential glide from a to b as t goes 0 -> 1 (clamped); a and b positive.
double glide(double a, double b, double t);

// dst[at + i] += src[i] * gain, growing dst when needed.
void mixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain = 1.0);
// The same, wrapping around dst's length (for loops: what rings past the end sounds at the start).
void mixCircular(Buffer& dst, const Buffer& src, std::size_t at, double gain = 1.0);
// Short linear fades at both ends, so a one-shot starts and stops without a click.
void fadeEdges(Buffer& b, double inSeconds, double outSeconds);
// Removes leading and trailing samples quieter than the threshold (relative to the peak).
void trimSilence(Buffer& b, double thresholdDb = -45.0);
// Makes a loop of `length` samples from a render that runs `fade` samples longer: the extra tail is
// cross-faded into the start, so the last sample runs on into the first without a step.
Buffer joinLoop(const Buffer& render, std::size_t length, std::size_t fade);
// Removes any constant offset.
void removeDc(Buffer& b);

double peakDb(const Buffer& b);
double loudnessDb(const Buffer& b);
// Removes any constant offset, then levels.
void normalise(Buffer& b);
// Scales to the target loudness; peaks above the ceiling are rounded off by a soft limiter. Zero
// stays zero, so ends faded to rest stay at rest.
void level(Buffer& b);

// 16-bit PCM mono WAV bytes.
std::vector<std::uint8_t> wavBytes(const Buffer& b);
// Ogg Vorbis bytes (fixed stream serial, so the bytes repeat).
std::vector<std::uint8_t> oggBytes(const Buffer& b);
// Samples of a 16-bit PCM WAV file (mono, or the first channel); throws when it is not one.
Buffer readWav(const std::vector<std::uint8_t>& bytes, int& rate);
// Resamples linearly to the clip rate.
Buffer resample(const Buffer& b, int fromRate);

} // namespace assetgen::audio
