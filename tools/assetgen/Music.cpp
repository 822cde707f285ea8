// The three music tracks, composed here as note sequences for a few chip-style instruments (square
// and triangle leads, a pulse arpeggio, a bass, a soft pad, noise drums). Each track is rendered
// into a buffer exactly one loop long, and whatever rings past the loop's end is mixed back into
// its start, so the track loops without a seam.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Clips.h"
#include "Generators.h"

namespace assetgen {
namespace {

using namespace audio;

// ---- notation --------------------------------------------------------------------------------

// "C5", "F#4", "Bb3" -> MIDI note number (C4 = 60).
int parseNote(const std::string& s) {
    // Composes three looping music tracks in code and hands each to writeClip. Melodies are
    // written as note:length text that parseNote and melody turn into Note lists positioned in
    // sixteenth-note steps, and chords as name strings, one per bar, from which drivingBass,
    // arpeggio, thirdsBelow and pads derive accompaniment. A Track renders each note or drum hit
    // through playNote or playDrum and mixes it into a dry bus, and optionally an echo send, at a
    // sample position taken modulo the loop length; its mix method then runs a feedback echo round
    // the loop and adds it. Each track function fixes tempo, bar count, parts and gains.
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // Only capital A to G are accepted as the letter.
    if (s.empty() || s[0] < 'A' || s[0] > 'G') throw std::runtime_error("bad note " + s);
    int n = semis[s[0] - 'A'];
    std::size_t i = 1;
    // At most one sharp or flat is read.
    if (i < s.size() && s[i] == '#') n += 1, ++i;
    else if (i < s.size() && s[i] == 'b') n -= 1, ++i;
    if (i >= s.size()) throw std::runtime_error("bad note " + s);
    // The octave number starts at 1 for MIDI 12: "F#4" gives 5 + 1 + 60 = 66, "Bb3" gives 10 + 48
    // = 58. A non-numeric octave makes std::stoi throw.
    return 12 * (std::stoi(s.substr(i)) + 1) + n;
}

// velocity scales the whole note, and for Brass also the filter sweep.
struct Note {
    double step;   // start, in sixteenth notes from the loop's start
    double length; // in sixteenth notes
    int pitch;     // MIDI
    double velocity;
};

// "E5:4 G5:2 -:2" : note:length in sixteenths; "-" rests.
std::vector<Note> melody(const std::string& text, double startStep = 0) {
    std::vector<Note> notes;
    std::stringstream ss(text);
    std::string token;
    double at = startStep;
    while (ss >> token) {
        const auto colon = token.find(':');
        if (colon == std::string::npos) throw std::runtime_error("bad token " + token);
        const double len = std::stod(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        if (name != "-") notes.push_back({at, len, parseNote(name), 1.0});
        at += len;
    }
    return notes;
}

// "Bb", "C#m", "Dm", "G" -> root (in octave 3) and whether minor.
struct Chord {
    // E.g. "Am" gives root parseNote("A3") = 57, third 60, fifth 64.
    int root;
    bool minor;
    int third() const { return root + (minor ? 3 : 4); }
    int fifth() const { return root + 7; }
};
std::vector<Chord> chords(const std::string& text) {
    std::vector<Chord> out;
    std::stringstream ss(text);
    std::string token;
    while (ss >> token) {
        // A trailing m means minor only after a longer token, so "Bb" stays major because its last
        // letter is b.
        const bool minor = token.size() > 1 && token.back() == 'm';
        const std::string root = minor ? token.substr(0, token.size() - 1) : token;
        out.push_back({parseNote(root + "3"), minor});
    }
    return out;
}

// ---- instruments -----------------------------------------------------------------------------

double blep(double t, double dt) {
    // The correction is nonzero only within one sample step dt of the cycle's wrap: it runs from
    // -1 at phase 0 up to 0 at phase dt, and from 0 at phase 1 - dt up to 1 just before the wrap.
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
// Square and saw with their steps smoothed (polyBLEP), so high notes do not alias harshly.
double softSquare(double p, double dt, double duty) {
    // The rising edge sits at phase 0; the falling edge at phase duty is corrected by shifting the
    // phase so that edge lands on 0.
    double v = p < duty ? 1.0 : -1.0;
    v += blep(p, dt);
    v -= blep(std::fmod(p + 1.0 - duty, 1.0), dt);
    return v;
}
double softSaw(double p, double dt) { return 2.0 * p - 1.0 - blep(p, dt); }

enum class Voice { Lead, SoftLead, Pulse, Bass, Pad, Brass };

Buffer playNote(Voice voice, double hz, double seconds, double velocity) {
    // Phase increment per sample, the width the blep correction spans.
    const double dt = hz / kRate;
    double attack = 0.006, decay = 0.12, sustain = 0.7, release = 0.06;
    switch (voice) {
    case Voice::Lead: break;
    case Voice::SoftLead: attack = 0.02, decay = 0.2, sustain = 0.75, release = 0.12; break;
    case Voice::Pulse: attack = 0.002, decay = 0.06, sustain = 0.0, release = 0.03; break;
    case Voice::Bass: attack = 0.004, decay = 0.15, sustain = 0.6, release = 0.04; break;
    case Voice::Pad: attack = 0.12, decay = 0.4, sustain = 0.8, release = 0.3; break;
    case Voice::Brass: attack = 0.015, decay = 0.25, sustain = 0.55, release = 0.12; break;
    }
    // The buffer runs past the written length by the release, during which the envelope ramps
    // linearly to zero.
    Buffer b(samplesOf(seconds + release));
    Osc o, o2, vib;
    Biquad lp;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Linear attack to 1, then exponential fall toward sustain; e.g. Lead at attack + decay
        // (0.126 s) is 0.7 + 0.3 / e, about 0.81. Pulse has sustain 0, so it dies away like a
        // pluck.
        double env = t < attack ? t / attack : sustain + (1 - sustain) * std::exp(-(t - attack) / decay);
        if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
        double v = 0;
        switch (voice) {
        case Voice::Lead: {
            // Vibrato comes in after the note has spoken.
            const double depth = 0.006 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
            const double f = hz * (1 + depth * sine(vib.step(5.5)));
            v = softSquare(o.step(f), f / kRate, 0.5) * 0.6 + softSquare(o2.step(f * 1.003), f / kRate, 0.25) * 0.4;
            // The other voices reapply the same filter setting each sample; Brass needs it inside
            // the loop because its cutoff moves.
            lp.lowpass(4200, 0.7);
            v = lp.process(v);
            break;
        }
        case Voice::SoftLead: {
            const double depth = 0.008 * std::clamp((t - 0.2) / 0.25, 0.0, 1.0);
            const double f = hz * (1 + depth * sine(vib.step(5.0)));
            v = triangle(o.step(f)) * 0.85 + sine(o2.step(f * 2)) * 0.15;
            break;
        }
        case Voice::Pulse: v = softSquare(o.step(hz), dt, 0.125); break;
        case Voice::Bass:
            v = triangle(o.step(hz)) * 0.8 + softSquare(o2.step(hz), dt, 0.5) * 0.25;
            lp.lowpass(900, 0.8);
            v = lp.process(v);
            break;
        case Voice::Pad:
            v = softSaw(o.step(hz * 1.004), dt) + softSaw(o2.step(hz * 0.996), dt);
            lp.lowpass(1400, 0.6);
            v = lp.process(v) * 0.5;
            break;
        case Voice::Brass:
            v = softSaw(o.step(hz), dt) * 0.7 + softSaw(o2.step(hz * 1.005), dt) * 0.3;
            // With velocity 1 the cutoff starts at 3700 Hz, reaches about 1677 Hz at 0.12 s and
            // settles toward 500 Hz; softer notes start darker.
            lp.lowpass(500 + 3200 * std::exp(-t / 0.12) * velocity, 0.9);
            v = lp.process(v);
            break;
        }
        // Velocity is applied here on top of any use inside the voice.
        b[i] = v * env * velocity;
    }
    return b;
}

enum class Drum { Kick, Snare, Hat, OpenHat, Crash, Tom, Shaker };

// seed gives each hit its own noise; pitch only changes the Tom.
Buffer playDrum(Drum drum, std::uint64_t seed, double pitch = 1.0) {
    Noise n(seed);
    Osc o;
    Biquad f;
    // Crash 1.4 s, Tom 0.5 s, OpenHat 0.25 s, every other drum 0.3 s.
    const double length = drum == Drum::Crash ? 1.4 : drum == Drum::Tom ? 0.5 : drum == Drum::OpenHat ? 0.25 : 0.3;
    Buffer b(samplesOf(length));
    if (drum == Drum::Snare) f.bandpass(1900, 0.8);
    if (drum == Drum::Hat || drum == Drum::OpenHat) f.highpass(7000);
    if (drum == Drum::Crash) f.highpass(4200);
    if (drum == Drum::Shaker) f.bandpass(6000, 1.5);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        switch (drum) {
        case Drum::Kick: v = sine(o.step(glide(150, 44, t / 0.09))) * ad(t, 0.001, 0.12) * 1.2; break;
        case Drum::Snare:
            v = f.process(n.next()) * ad(t, 0.001, 0.07) * 1.6 + sine(o.step(195)) * ad(t, 0.001, 0.04) * 0.5;
            break;
        case Drum::Hat: v = f.process(n.next()) * ad(t, 0.001, 0.018); break;
        case Drum::OpenHat: v = f.process(n.next()) * ad(t, 0.001, 0.08); break;
        case Drum::Crash: v = f.process(n.next()) * ad(t, 0.002, 0.45); break;
        case Drum::Tom: v = sine(o.step(glide(110 * pitch, 70 * pitch, t / 0.3))) * ad(t, 0.002, 0.22); break;
        case Drum::Shaker: v = f.process(n.next()) * ahr(t, 0.01, 0.01, 0.03); break;
        }
        b[i] = v;
    }
    return b;
}

// ---- arranging -------------------------------------------------------------------------------

class Track {
public:
    // _step is the length of one sixteenth: 60 / bpm / 4, e.g. about 0.0987 s at 152 bpm, so 24
    // bars of 16 steps last about 37.9 s.
    Track(double bpm, int bars) : _step(60.0 / bpm / 4.0), _bars(bars) {
        const std::size_t length = samplesOf(_step * 16 * bars);
        for (Buffer* bus : {&_dry, &_wet}) bus->assign(length, 0.0);
    }
    double stepSeconds() const { return _step; }
    int bars() const { return _bars; }

    // `echo` sends the voice through the loop's echo as well.
    void notes(Voice voice, const std::vector<Note>& ns, double gain, int transpose = 0, bool echo = false) {
        for (const Note& n : ns) {
            // Each note sounds for 92% of its written length so repeated notes stay separate;
            // transpose is in semitones.
            const Buffer b = playNote(voice, noteHz(n.pitch + transpose), n.length * _step * 0.92, n.velocity);
            mixCircular(_dry, b, at(n.step), gain);
            // The echo send gets the same buffer at the same gain.
            if (echo) mixCircular(_wet, b, at(n.step), gain);
        }
    }
    void drum(Drum d, double step, double gain, double pitch = 1.0) {
        // Each hit takes the next seed from 5001 in call order, so reordering drum calls changes
        // which noise each hit gets.
        mixCircular(_dry, playDrum(d, ++_seed, pitch), at(step), gain);
    }

    // The finished loop: the dry mix plus a feedback echo of the wet send, the echo run round the
    // loop until it has settled so its tail also wraps seamlessly.
    Buffer mix(double echoSteps, double feedback, double echoGain) const {
        // d is the echo delay in samples, e.g. 3 steps at 152 bpm is about 0.3 s.
        const std::size_t n = _dry.size(), d = samplesOf(echoSteps * _step);
        Buffer echo(n, 0.0);
        Biquad lp;
        lp.lowpass(2500);
        // On the first pass the first d samples read echo values not yet written, so later passes
        // carry the echo from the loop's end round to its start; the filter's state also carries
        // across passes.
        for (int pass = 0; pass < 4; ++pass)
            for (std::size_t i = 0; i < n; ++i) {
                const double back = echo[(i + n - d) % n];
                echo[i] = lp.process(_wet[(i + n - d) % n] + back * feedback);
            }
        Buffer out = _dry;
        for (std::size_t i = 0; i < n; ++i) out[i] += echo[i] * echoGain;
        return out;
    }

private:
    // Steps at or past the loop's end wrap, so step 384 of a 24-bar track lands at sample 0.
    std::size_t at(double step) const { return samplesOf(step * _step) % _dry.size(); }
    double _step;
    int _bars;
    Buffer _dry, _wet;
    std::uint64_t _seed = 5000;
};

// Bass: a driving eighth-note line on each bar's chord root, with octave and fifth pick-ups.
std::vector<Note> drivingBass(const std::vector<Chord>& cs) {
    std::vector<Note> out;
    // Per bar eight eighth notes an octave below the chord root, with the octave on the third and
    // seventh and the fifth on the last; e.g. C gives 36 36 48 36 36 36 48 43. Offbeats play at
    // 0.8.
    const int offsets[8] = {0, 0, 12, 0, 0, 0, 12, 7};
    for (std::size_t bar = 0; bar < cs.size(); ++bar)
        for (int k = 0; k < 8; ++k)
            out.push_back({static_cast<double>(bar * 16 + k * 2), 2, cs[bar].root - 12 + offsets[k], k % 2 ? 0.8 : 1.0});
    return out;
}

// Arpeggio: sixteenths up the chord over two octaves.
std::vector<Note> arpeggio(const std::vector<Chord>& cs, int octaveUp, int firstBar = 0) {
    std::vector<Note> out;
    // Bars before firstBar are skipped but later bars keep their absolute positions, so the
    // arpeggio enters mid-loop.
    for (std::size_t bar = static_cast<std::size_t>(firstBar); bar < cs.size(); ++bar) {
        const Chord& c = cs[bar];
        const int tones[8] = {c.root, c.third(), c.fifth(), c.root + 12, c.third() + 12, c.fifth(), c.third(), c.root + 12};
        for (int k = 0; k < 16; ++k)
            out.push_back({static_cast<double>(bar * 16 + k), 1, tones[k % 8] + 12 * octaveUp, k % 4 == 0 ? 1.0 : 0.7});
    }
    return out;
}

// A harmony a diatonic third below each note of a line (major scale on `tonic`); notes outside the
// scale are left out.
std::vector<Note> thirdsBelow(const std::vector<Note>& line, int tonic) {
    static const int scale[7] = {0, 2, 4, 5, 7, 9, 11};
    std::vector<Note> out;
    for (Note n : line) {
        // Pitch class relative to the tonic, kept non-negative for notes below it.
        const int rel = ((n.pitch - tonic) % 12 + 12) % 12;
        const int* at = std::find(scale, scale + 7, rel);
        if (at == scale + 7) continue;
        const int degree = static_cast<int>(at - scale);
        // Two scale degrees down; with tonic 60, E5 (76) becomes C5 (72), A5 (81) becomes F5 (77)
        // and C6 (84) becomes A5 (81). Pitches outside the scale, such as Bb, are dropped.
        const int lower = scale[(degree + 5) % 7];
        n.pitch -= (rel - lower + 12) % 12;
        out.push_back(n);
    }
    return out;
}

// Pad: the chord held for the bar.
std::vector<Note> pads(const std::vector<Chord>& cs, int octaveUp) {
    std::vector<Note> out;
    for (std::size_t bar = 0; bar < cs.size(); ++bar)
        for (int tone : {cs[bar].root, cs[bar].third(), cs[bar].fifth()})
            out.push_back({static_cast<double>(bar * 16), 16, tone + 12 * octaveUp, 1.0});
    return out;
}

Buffer hail() {
    // C major, 152 beats a minute, 24 bars: intro, theme, second theme, a turn back to the intro.
    Track t(152, 24);
    // One chord per bar, 24 in all; the double spaces only group the sections.
    const auto cs = chords("C Bb F G  C G Am F C G F G  Am F C G Am F Dm G  C Bb F G");
    const std::string theme =
        "G4:2 C5:2 E5:4 G5:6 E5:2  D5:4 B4:2 D5:2 G5:8  A5:4 G5:2 E5:2 C5:4 E5:4  F5:6 E5:2 D5:4 C5:4 "
        "G4:2 C5:2 E5:4 G5:6 C6:2  B5:4 A5:2 G5:2 D5:8  A5:4 G5:2 F5:2 E5:4 D5:4  D5:4 E5:2 F5:2 G5:8 ";
    const std::string second =
        "E5:6 A5:2 C6:4 B5:4  A5:6 F5:2 C5:8  E5:6 G5:2 C6:4 G5:4  B5:8 D6:8 "
        "C6:6 B5:2 A5:4 E5:4  F5:4 A5:4 C6:8  D6:4 C6:2 A5:2 F5:4 A5:4  G5:12 -:4 ";
    const std::string turn = "C6:6 G5:2 E5:4 G5:4  F5:6 D5:2 Bb4:4 D5:4  C5:4 F5:4 A5:4 C6:4  B5:4 A5:4 G5:4 D5:4";
    // The melody starts at bar 4 after the intro: theme (8 bars), second theme (8) and turn (4)
    // fill bars 4 to 23.
    t.notes(Voice::Lead, melody(theme + second + turn, 4 * 16), 0.38, 0, true);
    // The second theme gets a softer voice a third below it.
    t.notes(Voice::SoftLead, thirdsBelow(melody(second, 12 * 16), 60), 0.16, 0, true);
    // Intro: brass stabs on the chord, da - da - daaa.
    std::vector<Note> stabs;
    // Each intro bar gets three triad hits an octave up, at steps 0, 3 and 6 lasting 2, 2 and 8
    // sixteenths.
    for (int bar = 0; bar < 4; ++bar)
        for (const auto& [step, len] : {std::pair{0.0, 2.0}, {3.0, 2.0}, {6.0, 8.0}})
            for (int tone : {cs[bar].root + 12, cs[bar].third() + 12, cs[bar].fifth() + 12})
                stabs.push_back({bar * 16 + step, len, tone, 1.0});
    t.notes(Voice::Brass, stabs, 0.16);
    t.notes(Voice::Bass, drivingBass(cs), 0.36);
    t.notes(Voice::Pulse, arpeggio(cs, 1, 4), 0.07);
    t.notes(Voice::Pad, pads(cs, 1), 0.06);
    for (int bar = 0; bar < 24; ++bar) {
        const double b = bar * 16;
        for (double s : {0.0, 8.0, 10.0}) t.drum(Drum::Kick, b + s, 0.45);
        for (double s : {4.0, 12.0}) t.drum(Drum::Snare, b + s, 0.32);
        // Hats on every eighth, open on the off-beat eighths (steps 2, 6, 10, 14).
        for (int s = 0; s < 16; s += 2) t.drum(s % 4 == 2 ? Drum::OpenHat : Drum::Hat, b + s, 0.12);
        // Every fourth bar ends with a four-sixteenth snare fill, leading into bars 4, 8, 12 and
        // so on.
        if (bar % 4 == 3) for (double s : {12.0, 13.0, 14.0, 15.0}) t.drum(Drum::Snare, b + s, 0.2);
        // Crashes mark the section starts: intro, theme, second theme and turn.
        if (bar == 0 || bar == 4 || bar == 12 || bar == 20) t.drum(Drum::Crash, b, 0.14);
    }
    return t.mix(3, 0.3, 0.35);
}

Buffer newsFlash() {
    // D minor, 112 beats a minute, 16 bars: a two-bar sting of brass and timpani, then the bulletin
    // bed (a teletype pulse, a walking bass) under a declaiming theme.
    Track t(112, 16);
    const auto cs = chords("Dm Dm Bb C Dm Bb Gm A Dm Bb F C Gm Bb A A");
    std::vector<Note> sting;
    // Hits at steps 0 and 2, held at 4 for 10 steps, then again at 20 and held at 22; MIDI 50, 53,
    // 57, 62 raised an octave is D4 F4 A4 D5.
    for (const auto& [step, len, vel] : {std::tuple{0.0, 1.5, 1.0}, {2.0, 1.5, 1.0}, {4.0, 10.0, 1.0}, {20.0, 1.5, 0.9},
                                         {22.0, 8.0, 0.9}})
        for (int tone : {50, 53, 57, 62}) sting.push_back({step, len, tone + 12, vel});
    t.notes(Voice::Brass, sting, 0.2);
    for (double s : {0.0, 2.0, 4.0}) t.drum(Drum::Tom, s, 0.6, 0.8);
    // A roll of eight toms every half step from step 12, swelling from 0.2 to 0.48.
    for (int k = 0; k < 8; ++k) t.drum(Drum::Tom, 12 + k * 0.5, 0.2 + 0.04 * k, 0.8);
    t.drum(Drum::Crash, 4, 0.18);
    t.drum(Drum::Crash, 16, 0.12);
    const std::string theme =
        "F5:4 F5:2 G5:2 Bb5:8  G5:4 E5:4 C5:8  D5:4 F5:2 A5:2 D6:8  C6:4 Bb5:4 F5:8 "
        "G5:4 Bb5:4 D6:4 Bb5:4  A5:8 C#6:4 E6:4  D6:12 -:4  -:4 F5:2 F5:2 Bb5:4 D6:4 "
        "C6:8 A5:8  G5:4 E5:4 G5:4 C6:4  Bb5:8 G5:8  F5:4 G5:4 Bb5:4 D6:4  C#6:8 A5:8  E5:4 A5:4 C#6:4 E6:4";
    // The theme enters at bar 2, after the two-bar sting.
    t.notes(Voice::Lead, melody(theme, 2 * 16), 0.34, 0, true);
    // The teletype: short sixteenths alternating between the chord's fifth and root.
    std::vector<Note> teletype;
    for (int bar = 2; bar < 16; ++bar)
        for (int k = 0; k < 16; ++k)
            teletype.push_back({static_cast<double>(bar * 16 + k), 0.5,
                                (k % 2 ? cs[bar].fifth() : cs[bar].root) + 24, k % 4 == 0 ? 1.0 : 0.6});
    t.notes(Voice::Pulse, teletype, 0.06);
    std::vector<Note> bass;
    for (int bar = 2; bar < 16; ++bar) {
        const int r = cs[bar].root - 12;
        // Quarter notes: root, root, fifth, octave, each held 3 of its 4 steps.
        const int walk[4] = {r, r, r + 7, r + 12};
        for (int k = 0; k < 4; ++k) bass.push_back({static_cast<double>(bar * 16 + k * 4), 3, walk[k], 1.0});
    }
    t.notes(Voice::Bass, bass, 0.38);
    t.notes(Voice::Pad, pads(cs, 1), 0.05);
    for (int bar = 2; bar < 16; ++bar) {
        const double b = bar * 16;
        for (double s : {0.0, 6.0, 8.0}) t.drum(Drum::Kick, b + s, 0.42);
        for (double s : {4.0, 12.0}) t.drum(Drum::Snare, b + s, 0.28);
        // Hats on every sixteenth, louder on the eighths.
        for (int s = 0; s < 16; ++s) t.drum(Drum::Hat, b + s, s % 2 ? 0.05 : 0.1);
    }
    return t.mix(3, 0.25, 0.3);
}

Buffer highScore() {
    // G major, 96 beats a minute, 16 bars: an easy, warm tune for typing your name.
    Track t(96, 16);
    const auto cs = chords("G Em C D G Em Am D C D Bm Em C D G D");
    const std::string tune =
        "B4:4 D5:4 G5:6 F#5:2  E5:4 G5:4 B5:8  A5:4 G5:4 E5:4 C5:4  D5:8 F#5:4 A5:4 "
        "B5:6 A5:2 G5:4 D5:4  E5:4 F#5:4 G5:8  A5:4 C6:4 E5:4 A5:4  F#5:12 -:4 "
        "E5:4 G5:4 C6:6 B5:2  A5:4 F#5:4 D5:8  D5:4 F#5:4 B5:6 A5:2  G5:8 E5:8 "
        "C5:4 E5:4 G5:4 C6:4  B5:4 A5:4 F#5:4 A5:4  G5:12 -:4  A4:4 D5:4 F#5:4 A5:4";
    // The tune starts at step 0 with no intro.
    t.notes(Voice::SoftLead, melody(tune), 0.4, 0, true);
    // Broken chords in eighths, an octave above the pad.
    std::vector<Note> broken;
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& c = cs[static_cast<std::size_t>(bar)];
        const int tones[8] = {c.root, c.fifth(), c.root + 12, c.third() + 12, c.fifth() + 12, c.third() + 12, c.root + 12, c.fifth()};
        // Eighth-note positions held 1.5 steps, an octave above the chord tones listed.
        for (int k = 0; k < 8; ++k) broken.push_back({static_cast<double>(bar * 16 + k * 2), 1.5, tones[k] + 12, 0.8});
    }
    t.notes(Voice::Pulse, broken, 0.06);
    std::vector<Note> bass;
    for (int bar = 0; bar < 16; ++bar) {
        const int r = cs[static_cast<std::size_t>(bar)].root - 12;
        // Per bar: root for 6 steps, root again for 2, then the fifth for 8, filling 16.
        bass.push_back({static_cast<double>(bar * 16), 6, r, 1.0});
        bass.push_back({static_cast<double>(bar * 16 + 6), 2, r, 0.7});
        bass.push_back({static_cast<double>(bar * 16 + 8), 8, r + 7, 0.9});
    }
    t.notes(Voice::Bass, bass, 0.45);
    t.notes(Voice::Pad, pads(cs, 1), 0.07);
    for (int bar = 0; bar < 16; ++bar) {
        const double b = bar * 16;
        t.drum(Drum::Kick, b, 0.45);
        t.drum(Drum::Kick, b + 10, 0.3);
        t.drum(Drum::Snare, b + 8, 0.18);
        // Shaker on the off-beat sixteenths, odd steps only.
        for (int s = 0; s < 16; s += 2) t.drum(Drum::Shaker, b + s + 1, 0.08);
    }
    // The longer echo of 6 steps is about 0.94 s at 96 bpm, where one step is 0.15625 s.
    return t.mix(6, 0.3, 0.3);
}

} // namespace

void generateMusic(Output& out) {
    // Each track is rendered in full before its writeClip call, in the order Hail, NewsFlash,
    // HighScore.
    writeClip(out, {"Hail", "music", 30.0, 45.0, true,
                    "title and attract music: upbeat and heroic (C major, 152 bpm, 24 bars)",
                    "square lead with echo, brass stabs, driving bass, pulse arpeggio, pad, noise drums; circular render"},
              hail());
    writeClip(out, {"NewsFlash", "music", 30.0, 45.0, true,
                    "newspaper screen: a bulletin sting, then a busy news bed (D minor, 112 bpm, 16 bars)",
                    "brass and timpani sting, teletype pulse, walking bass, square theme, noise drums; circular render"},
              newsFlash());
    writeClip(out, {"HighScore", "music", 30.0, 45.0, true,
                    "name entry: easy and warm (G major, 96 bpm, 16 bars; played at half volume)",
                    "triangle lead with echo, broken pulse chords, bass, pad, soft kick and shaker; circular render"},
              highScore());
}

} // namespace assetgen
