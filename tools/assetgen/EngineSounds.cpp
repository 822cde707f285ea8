// The engine's own clips (the typing click compiled into the engine, the volume tray's beep and the
// start-up logo's chime) and the game's typewriter click.
#include <cmath>

#include "Clips.h"
#include "Generators.h"

namespace assetgen {
namespace {

using namespace audio;

// A typewriter key: a bright noise tick over a quickly decaying knock.
Buffer keyClick(std::uint64_t seed, double length, double knockHz) {
    Buffer b(samplesOf(length));
    Noise n(seed);
    double lp = 0;
    Osc high, low;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double x = n.next();
        lp += (x - lp) * 0.45;
        const double tick = (x - lp) * std::exp(-t * 900.0);
        const double knock = sine(high.step(knockHz)) * std::exp(-t * 260.0) * 0.55 +
                             sine(low.step(knockHz / 4)) * std::exp(-t * 120.0) * 0.3;
        b[i] = tick * 0.8 + knock;
    }
    return b;
}

// One bell-like note: a sine with a quieter octave and fifth above, struck and ringing out.
Buffer bell(double note, double length, double decay) {
    Buffer b(samplesOf(length));
    Osc a, o, f;
    const double hz = noteHz(note);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        b[i] = (sine(a.step(hz)) + 0.35 * sine(o.step(hz * 2)) * std::exp(-t / 0.15) +
                0.12 * sine(f.step(hz * 3))) *
               ad(t, 0.004, decay);
    }
    return b;
}

} // namespace

void generateEngineSounds(Output& out) {
    writeClip(out, {"TypeSound", "embedded", 0.02, 0.05, false,
                    "engine: the text typer's default key click, compiled in",
                    "noise tick over a decaying 1650 Hz knock"},
              keyClick(7, 0.03, 1650));
    writeClip(out, {"Type", "sounds", 0.02, 0.05, false, "the title and wanted-list typewriter click",
                    "noise tick over a decaying 1400 Hz knock"},
              keyClick(8, 0.035, 1400));

    Buffer beep;
    // The note faded at both ends inside a moment of silence: the Vorbis coder rings around a sharp
    // start or stop, which would otherwise sound from the clip's very first and last samples.
    Buffer note = bell(93, 0.12, 0.04);
    fadeEdges(note, 0.0015, 0.004);
    mixInto(beep, note, 0.02);
    beep.resize(beep.size() + samplesOf(0.02), 0.0);
    writeClip(out, {"beep", "sounds", 0.05, 0.2, false, "engine: the volume tray's beep (Ogg Vorbis)",
                    "a short sine bell at A6", ".ogg"},
              beep);

    // One note per logo part, at the moments the parts are drawn, then the chord rings out.
    const double times[] = {0.041, 0.184, 0.334, 0.495, 0.636};
    const double notes[] = {72, 76, 79, 83, 84};
    Buffer logo;
    for (int k = 0; k < 5; ++k) mixInto(logo, bell(notes[k], 2.4 - times[k], 0.6), times[k], 0.5);
    mixInto(logo, bell(60, 1.8, 0.7), 0.636, 0.35);
    writeClip(out, {"flixkit", "sounds", 1.5, 3.0, false, "engine: the start-up logo's chime (Ogg Vorbis)",
                    "five bell notes climbing with the logo's five parts, then a low C under the chord", ".ogg"},
              logo);
}

} // namespace assetgen
