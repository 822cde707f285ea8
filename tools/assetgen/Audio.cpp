/*
 * Synthesises, shapes and stores mono audio clips held as buffers of double samples at kRate,
 * nominally within -1..1. It provides naive and polyBLEP band-limited oscillators, biquad
 * coefficient setup, envelopes, mixing, trimming and loop joining. normalise chains removeDc and
 * level, which drives the short-term loudness to kTargetLoudnessDb under a soft peak ceiling.
 * Finished buffers are written as 16-bit mono WAV or as Ogg Vorbis through libvorbis. readWav and
 * resample bring external 16-bit PCM WAV into the same format.
 */
#include "Audio.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

namespace assetgen::audio {

// Gains at or below 1e-12 map to a -240 dB floor instead of taking log10 of zero; level treats
// anything below -200 dB as silence.
double gainToDb(double gain) { return gain <= 1e-12 ? -240.0 : 20.0 * std::log10(gain); }

// MIDI note numbering: note 69 gives 440 Hz, note 81 gives 880 Hz.
double noteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

double sine(double phase) { return std::sin(2.0 * kPi * phase); }
double square(double phase, double duty) { return phase < duty ? 1.0 : -1.0; }
// Phase runs over [0, 1): the triangle is -1 at 0, +1 at 0.5 and back near -1 at the end of the
// cycle.
double triangle(double phase) { return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; }
double saw(double phase) { return 2.0 * phase - 1.0; }

namespace {

// PolyBLEP residual for a unit upward jump at phase 0, with dt the phase step per sample. Just
// after the jump it runs from -1 to 0; just before the wrap it runs from 0 up to 1. Everywhere
// else it returns 0.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double squareBl(double phase, double dt, double duty) {
    double v = phase < duty ? 1.0 : -1.0;
    v += blep(phase, dt);
    // The falling edge at duty is corrected by a BLEP moved so that edge sits at phase 0, and
    // subtracted because that step goes down.
    v -= blep(std::fmod(phase + 1.0 - duty, 1.0), dt);
    return v;
}

// The saw has a single downward jump at the wrap, hence one subtracted correction.
double sawBl(double phase, double dt) { return 2.0 * phase - 1.0 - blep(phase, dt); }

namespace {

struct Coeffs {
    double w, cs, alpha;
};
Coeffs coeffs(double hz, double q) {
    // The cutoff is kept between 10 Hz and 0.45 of the sample rate, and q is floored at 0.05 so
    // alpha never divides by zero.
    const double f = std::clamp(hz, 10.0, kRate * 0.45);
    Coeffs c;
    c.w = 2.0 * kPi * f / kRate;
    c.cs = std::cos(c.w);
    c.alpha = std::sin(c.w) / (2.0 * std::max(q, 0.05));
    return c;
}

} // namespace

void Biquad::lowpass(double hz, double q) {
    const Coeffs c = coeffs(hz, q);
    // Every coefficient is divided by a0, so the filter runs with a leading coefficient of 1.
    const double a0 = 1 + c.alpha;
    b0 = (1 - c.cs) / 2 / a0;
    b1 = (1 - c.cs) / a0;
    b2 = b0;
    a1 = -2 * c.cs / a0;
    a2 = (1 - c.alpha) / a0;
}

void Biquad::highpass(double hz, double q) {
    const Coeffs c = coeffs(hz, q);
    const double a0 = 1 + c.alpha;
    b0 = (1 + c.cs) / 2 / a0;
    b1 = -(1 + c.cs) / a0;
    b2 = b0;
    a1 = -2 * c.cs / a0;
    a2 = (1 - c.alpha) / a0;
}

void Biquad::bandpass(double hz, double q) {
    const Coeffs c = coeffs(hz, q);
    const double a0 = 1 + c.alpha;
    // This bandpass form has a 0 dB peak gain at hz, whatever q is.
    b0 = c.alpha / a0;
    b1 = 0;
    b2 = -c.alpha / a0;
    a1 = -2 * c.cs / a0;
    a2 = (1 - c.alpha) / a0;
}

double ad(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // After a linear attack, the decay falls by a factor of e every `decay` seconds. An attack of
    // 0 starts straight at 1.
    return std::exp(-(t - attack) / decay);
}

double ahr(double t, double attack, double hold, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < attack + hold) return 1;
    // A trapezoid. Example: attack 0.01, hold 0.1, release 0.2 gives 0.5 at t = 0.21.
    if (t < attack + hold + release) return 1.0 - (t - attack - hold) / release;
    return 0;
}

double lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

// Exponential path: 100 to 400 at t = 0.5 gives 200. a must be nonzero and b/a positive.
double glide(double a, double b, double t) { return a * std::pow(b / a, std::clamp(t, 0.0, 1.0)); }

void mixInto(Buffer& dst, const Buffer& src, double atSeconds, double gain) {
    const std::size_t at = samplesOf(atSeconds);
    // dst grows with zeros just enough for src to start at atSeconds; its existing samples are
    // kept and summed with src.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0);
    for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void mixCircular(Buffer& dst, const Buffer& src, std::size_t at, double gain) {
    if (dst.empty()) return;
    // Indices wrap modulo the destination's length, so a sound placed near the end of a loop
    // carries on at its start.
    for (std::size_t i = 0; i < src.size(); ++i) dst[(at + i) % dst.size()] += src[i] * gain;
}

void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
    const std::size_t in = std::min(samplesOf(inSeconds), b.size());
    const std::size_t out = std::min(samplesOf(outSeconds), b.size());
    for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<double>(i) / static_cast<double>(in);
    // Both ramps reach zero gain at the outermost sample. When the fades overlap, the middle
    // samples are scaled by both.
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
}

void trimSilence(Buffer& b, double thresholdDb) {
    double peak = 0;
    for (double v : b) peak = std::max(peak, std::abs(v));
    // The threshold is relative to the clip's own peak. An all-zero buffer gives a limit of 0, so
    // nothing is trimmed.
    const double limit = peak * dbToGain(thresholdDb);
    std::size_t first = 0, last = b.size();
    while (first < b.size() && std::abs(b[first]) < limit) ++first;
    while (last > first && std::abs(b[last - 1]) < limit) --last;
    // Keep a few milliseconds around the sound so consonants are not cut.
    const std::size_t pad = samplesOf(0.01);
    // The 10 ms pad on each side is clipped to the buffer's bounds.
    first = first > pad ? first - pad : 0;
    last = std::min(b.size(), last + pad);
    b = Buffer(b.begin() + static_cast<std::ptrdiff_t>(first), b.begin() + static_cast<std::ptrdiff_t>(last));
}

Buffer joinLoop(const Buffer& render, std::size_t length, std::size_t fade) {
    // The render must run fade samples past length; that run-on tail is blended into the start, so
    // the loop's end flows into its beginning.
    if (render.size() < length + fade) throw std::runtime_error("loop render too short");
    Buffer out(render.begin(), render.begin() + static_cast<std::ptrdiff_t>(length));
    for (std::size_t i = 0; i < fade; ++i) {
        // Equal-power cross-fade: the start fades in as the run-on tail fades out.
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(fade);
        // in² + off² = 1 at every step, which keeps the blended power constant.
        const double in = std::sin(t * kPi / 2), off = std::cos(t * kPi / 2);
        out[i] = render[i] * in + render[length + i] * off;
    }
    return out;
}

void removeDc(Buffer& b) {
    if (b.empty()) return;
    double sum = 0;
    for (double v : b) sum += v;
    const double mean = sum / static_cast<double>(b.size());
    for (double& v : b) v -= mean;
}

double peakDb(const Buffer& b) {
    double peak = 0;
    for (double v : b) peak = std::max(peak, std::abs(v));
    return gainToDb(peak);
}

double loudnessDb(const Buffer& b) {
    if (b.empty()) return -240.0;
    // Loudness is the highest RMS over 100 ms windows taken every 5 ms; a clip shorter than 100 ms
    // is measured as one window.
    const std::size_t window = std::min(b.size(), samplesOf(0.1));
    const std::size_t hop = std::max<std::size_t>(1, samplesOf(0.005));
    // Running sum of squares over the window, measured at every hop and at the very end.
    double sum = 0, best = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        sum += b[i] * b[i];
        if (i >= window) sum -= b[i - window] * b[i - window];
        // The first full window ends at i + 1 == window; after that, every hop-th end and the
        // final sample are measured.
        if (i + 1 >= window && ((i + 1 - window) % hop == 0 || i + 1 == b.size()))
            best = std::max(best, sum / static_cast<double>(window));
    }
    return gainToDb(std::sqrt(std::max(best, 0.0)));
}

void normalise(Buffer& b) {
    removeDc(b);
    level(b);
}

void level(Buffer& b) {
    const double ceiling = dbToGain(kPeakCeilingDb);
    // Raising the gain and then limiting the peaks lowers the loudness again, so up to six passes
    // repeat until it lands within 0.25 dB of the target.
    for (int pass = 0; pass < 6; ++pass) {
        const double loud = loudnessDb(b);
        if (loud < -200) throw std::runtime_error("a clip is silent");
        const double gain = dbToGain(kTargetLoudnessDb - loud);
        for (double& v : b) v *= gain;
        // Soft knee: untouched below half the ceiling, rounded towards the ceiling above it.
        const double knee = ceiling * 0.5;
        for (double& v : b) {
            const double a = std::abs(v);
            if (a <= knee) continue;
            const double over = (a - knee) / (ceiling - knee);
            // tanh keeps output under the ceiling. Example: a sample at 1.5 ceilings gives over =
            // 2 and ends at about 0.98 of the ceiling.
            v = std::copysign(knee + (ceiling - knee) * std::tanh(over), v);
        }
        if (std::abs(loudnessDb(b) - kTargetLoudnessDb) < 0.25) break;
    }
}

namespace {

// Little-endian, as RIFF requires.
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 255));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 255));
}
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(std::vector<std::uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}
std::int16_t toPcm(double v) {
    // Scaled by 32767, so -1 maps to -32767, not -32768.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}
std::uint32_t get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

} // namespace

// The canonical 44-byte header: PCM format 1, one channel, kRate samples per second, 2 bytes per
// frame, 16 bits. The RIFF size counts everything after its own 8 bytes.
std::vector<std::uint8_t> wavBytes(const Buffer& samples) {
    std::vector<std::uint8_t> b;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    putTag(b, "RIFF");
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, kRate);
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    // The unsigned cast keeps the two's-complement bits of the signed sample.
    for (double v : samples) put16(b, static_cast<std::uint16_t>(toPcm(v)));
    return b;
}

std::vector<std::uint8_t> oggBytes(const Buffer& samples) {
    std::vector<std::uint8_t> bytes;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Mono, variable bitrate, quality 0.5.
    if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.5f) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x536B7678); // a fixed serial number keeps the bytes the same every run
    ogg_page og;
    ogg_packet op;
    const auto appendPage = [&] {
        bytes.insert(bytes.end(), og.header, og.header + og.header_len);
        bytes.insert(bytes.end(), og.body, og.body + og.body_len);
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og) != 0) appendPage();

    const auto drain = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og) != 0) appendPage();
            }
        }
    };
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        const std::size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) buffer[0][i] = static_cast<float>(samples[at + i]);
        vorbis_analysis_wrote(&vd, static_cast<int>(n));
        drain();
    }
    // Writing zero samples marks the end of the stream; the final drain and flush emit the last
    // packets and page.
    vorbis_analysis_wrote(&vd, 0);
    drain();
    while (ogg_stream_flush(&os, &og) != 0) appendPage();

    // State is released in the reverse order of its setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return bytes;
}

Buffer readWav(const std::vector<std::uint8_t>& bytes, int& rate) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a WAV file");
    int channels = 0, bits = 0;
    rate = 0;
    std::size_t at = 12;
    // Walks the chunks after the 12-byte RIFF header. "fmt " must come before "data", or bits is
    // still 0 and the read throws.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The speech synthesiser writes its streamed data size as 0x7FFFFFFF: take what is there.
        const std::size_t end = std::min(bytes.size(), body + size);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && end - body >= 16) {
            if (get16(bytes, body) != 1) throw std::runtime_error("WAV is not PCM");
            channels = get16(bytes, body + 2);
            rate = static_cast<int>(get32(bytes, body + 4));
            bits = get16(bytes, body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (bits != 16 || channels < 1 || rate <= 0) throw std::runtime_error("WAV is not 16-bit PCM");
            Buffer out;
            const std::size_t frame = static_cast<std::size_t>(channels) * 2;
            // Only the first 2 bytes of each frame are read, so multichannel files keep only their
            // first channel.
            for (std::size_t i = body; i + frame <= end; i += frame)
                out.push_back(static_cast<std::int16_t>(get16(bytes, i)) / 32768.0);
            return out;
        }
        // Chunk bodies are padded to an even length.
        at = body + size + (size & 1);
    }
    throw std::runtime_error("WAV has no data");
}

Buffer resample(const Buffer& b, int fromRate) {
    if (fromRate <= 0) throw std::runtime_error("bad sample rate");
    if (fromRate == kRate || b.empty()) return b;
    const double ratio = static_cast<double>(fromRate) / kRate;
    // Output length is the input length divided by the ratio, truncated. Example: at twice kRate,
    // 1000 samples become 500 that read every other input sample.
    const auto n = static_cast<std::size_t>(static_cast<double>(b.size()) / ratio);
    Buffer out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double pos = static_cast<double>(i) * ratio;
        const auto k = static_cast<std::size_t>(pos);
        const double f = pos - static_cast<double>(k);
        // Indices are clamped to the last sample, so the final output repeats it rather than
        // reading past the end.
        const double a = b[std::min(k, b.size() - 1)], c = b[std::min(k + 1, b.size() - 1)];
        out[i] = a + (c - a) * f;
    }
    return out;
}

} // namespace assetgen::audio
