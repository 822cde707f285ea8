// The game's sound effects, synthesised: guns, rockets, explosions, hits, pick-ups, the interface
// sounds and the three loops (rotor, siren, stampede).
#include <algorithm>
#include <cmath>
#include <functional>

#include "Clips.h"
#include "Generators.h"

namespace assetgen {
namespace {

using namespace audio;

// A clip of the given length whose every sample is f(t).
Buffer render(double seconds, const std::function<double(double)>& f) {
    // Sample i is computed at time i / kRate, and f is called once per sample in order. The
    // stateful filters, oscillators and noise that the lambdas capture therefore advance exactly
    // one sample per call.
    Buffer b(samplesOf(seconds));
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = f(static_cast<double>(i) / kRate);
    return b;
}

// A gun report: a bright crack, a body of noise whose low-pass closes, and a low thump.
Buffer gunShot(std::uint64_t seed, double length, double body, double thumpHz, double brightness) {
    Noise n(seed);
    Biquad lp, crackHp;
    // The high-pass is set once, but the body low-pass is retuned on every sample below as its
    // cutoff glides.
    crackHp.highpass(3000);
    Osc thump;
    return render(length, [&](double t) {
        const double x = n.next();
        // The body's cutoff falls from brightness to 300 Hz over the whole clip, which darkens the
        // tail.
        lp.lowpass(glide(brightness, 300.0, t / length), 0.9);
        // The crack is high-passed noise with a 4 ms decay constant, so it is gone within the
        // first few tens of milliseconds.
        const double crack = crackHp.process(x) * std::exp(-t / 0.004);
        const double noise = lp.process(x) * ad(t, 0.001, body);
        // The thump's pitch drops to 0.45 of thumpHz over the first 0.12 s.
        const double low = sine(thump.step(glide(thumpHz, thumpHz * 0.45, t / 0.12))) * ad(t, 0.002, 0.05);
        return crack * 0.8 + noise * 1.2 + low * 0.9;
    });
}

// A blast: a sub thump, rolling filtered noise and scattered crackle.
Buffer explosion(std::uint64_t seed, double length, double size, double crackle) {
    // Crackle draws from a second noise source with a seed derived from the first, so the pops are
    // independent of the rumble.
    Noise n(seed), pops(seed * 31 + 7);
    Biquad lp, lp2, popBp;
    popBp.bandpass(1800, 1.2);
    Osc sub;
    OnePole rumbleShape;
    double popEnv = 0;
    return render(length, [&](double t) {
        const double x = n.next();
        // The power of 0.6 makes the cutoff fall quickest early on, from 2600·size Hz towards 120
        // Hz at the end.
        const double cutoff = glide(2600.0 * size, 120.0, std::pow(t / length, 0.6));
        lp.lowpass(cutoff, 0.8);
        lp2.lowpass(cutoff * 1.3, 0.7);
        // Slow wobble of the rumble's level, so it rolls rather than hisses.
        const double wobble = 0.75 + 0.25 * rumbleShape.process(n.next() * 4.0, 6.0);
        const double rumble = lp2.process(lp.process(x)) * ad(t, 0.004, length * 0.28) * wobble;
        const double boom = sine(sub.step(glide(70.0, 32.0, t / 0.5))) * ad(t, 0.003, 0.25 * size);
        // A pop fires with a chance per sample of crackle · 0.004, falling linearly to zero at the
        // end. For example, crackle 1 gives 0.4 % per sample at the start.
        if (pops.rng.chance(crackle * (1.0 - t / length) * 0.004)) popEnv = pops.rng.range(0.3, 1.0);
        // Each pop's level decays by 0.5 % per sample until the next pop resets it.
        popEnv *= 0.995;
        const double pop = popBp.process(pops.next() * popEnv);
        return rumble * 2.2 + boom * 0.9 + pop * 0.7;
    });
}

// A wet impact: a dull low knock plus a squelch whose band wobbles.
Buffer squelch(std::uint64_t seed, double length, double knockHz, double wetness, double wobbleHz) {
    Noise n(seed);
    Biquad knockLp, wetBp;
    knockLp.lowpass(400);
    Osc knock, lfo;
    return render(length, [&](double t) {
        const double x = n.next();
        // The squelch band starts about 400 Hz higher and settles over roughly 50 ms. It then
        // swings ±500 Hz around 700 Hz at wobbleHz.
        const double centre = 700 + 500 * sine(lfo.step(wobbleHz)) + 400 * std::exp(-t / 0.05);
        wetBp.bandpass(centre, 3.0);
        const double wet = wetBp.process(x) * ad(t, 0.005, length * 0.3) * wetness;
        // The knock is a sine falling to 0.6 of knockHz over 0.1 s, plus low-passed noise, all
        // within a 45 ms decay.
        const double k = (sine(knock.step(glide(knockHz, knockHz * 0.6, t / 0.1))) + knockLp.process(x) * 1.5) *
                         ad(t, 0.001, 0.045);
        return k + wet * 2.0;
    });
}

// A short rising or falling arpeggio of square notes with soft edges.
Buffer chime(const std::vector<double>& notes, double noteLength, double ring, double duty, double sineMix) {
    Buffer out;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        Osc o;
        const double hz = noteHz(notes[k]);
        // Every note except the last is sounded for noteLength plus half the ring, so it overlaps
        // the next one. For example, {88, 95} with 0.06 and 0.16 gives a 0.14 s note at 0 s and a
        // 0.16 s note at 0.06 s.
        const double len = k + 1 == notes.size() ? ring : noteLength + ring * 0.5;
        Buffer note = render(len, [&](double t) {
            const double p = o.step(hz);
            return (square(p, duty) * (1 - sineMix) + sine(p) * sineMix) * ad(t, 0.003, len * 0.35);
        });
        // Note k starts at k · noteLength seconds.
        mixInto(out, note, noteLength * static_cast<double>(k), 0.6);
    }
    return out;
}

// Struck metal: inharmonic partials, each with its own decay, over a short hit of noise.
Buffer metal(std::uint64_t seed, double length, double baseHz, double decay) {
    // The partial ratios are not whole numbers, which is what makes the tone metallic rather than
    // pitched.
    static const double ratios[] = {1.0, 2.32, 4.25, 6.63, 9.38};
    Noise n(seed);
    Biquad hitHp;
    hitHp.highpass(2000);
    Osc o[5];
    return render(length, [&](double t) {
        double v = 0;
        for (int k = 0; k < 5; ++k)
            v += sine(o[k].step(baseHz * ratios[k])) * std::exp(-t / (decay / (1 + k * 0.6))) / (1 + k * 0.4);
        return v * 0.5 + hitHp.process(n.next()) * std::exp(-t / 0.01);
    });
}

// Air rushing past: band-passed noise whose centre and level swell and fall.
Buffer whoosh(std::uint64_t seed, double length, double lowHz, double highHz, double peakAt) {
    Noise n(seed);
    Biquad bp, bp2;
    return render(length, [&](double t) {
        const double u = t / length;
        // rise runs 0 → 1 → 0, peaking at the fraction peakAt of the clip; QuickWhoosh peaks at
        // 0.275 s of 0.5 s.
        const double rise = u < peakAt ? u / peakAt : (1 - u) / (1 - peakAt);
        const double hz = glide(lowHz, highHz, rise);
        bp.bandpass(hz, 1.4);
        // Two cascaded band-passes, the second 10 % higher, narrow the noise more than one would.
        // Both follow the same sweep from lowHz to highHz.
        bp2.bandpass(hz * 1.1, 1.4);
        return bp2.process(bp.process(n.next())) * std::pow(rise, 1.6) * 3.0;
    });
}

// Something flying past: its tone drops as it passes (Doppler) while its level swells and fades.
Buffer flyBy(std::uint64_t seed, double length, double hz, double buzz, double passAt) {
    Noise n(seed);
    Biquad noiseBp, toneLp;
    toneLp.lowpass(2400);
    Osc tone, am;
    return render(length, [&](double t) {
        // d is time from the pass in units of 0.22 of the clip. The level is 1 at the pass and
        // half that at d = ±1.
        const double d = (t - passAt) / (length * 0.22);
        const double level = 1.0 / (1.0 + d * d);
        // Pitch runs from about 1.18 times hz long before the pass to 0.82 times hz long after,
        // and equals hz at the pass.
        const double doppler = 1.0 - 0.18 * std::tanh(d * 1.5);
        noiseBp.bandpass(hz * 3.0 * doppler, 0.8);
        // buzz sets how deeply a 38 Hz tremolo modulates the tone. With buzz 1 the level swings
        // fully between 0 and 1.
        const double body = toneLp.process(saw(tone.step(hz * doppler))) * (1 - buzz * 0.5 + buzz * 0.5 * sine(am.step(38)));
        return (body * 0.6 + noiseBp.process(n.next()) * 1.4) * level;
    });
}

// The same step, n times, spread over a loop of `length` seconds with whatever rings past the end
// sounding again at the start.
Buffer loopOf(double length, int events, std::uint64_t seed,
              const std::function<Buffer(Rng&, int)>& event) {
    Buffer loop(samplesOf(length), 0.0);
    Rng rng(seed);
    for (int k = 0; k < events; ++k) {
        // Start positions are uniform over the loop. mixCircular wraps any tail that runs past the
        // end back to the start, so the loop has no seam.
        const auto at = static_cast<std::size_t>(rng.uniform() * static_cast<double>(loop.size()));
        // The event gets the loop's generator, so each event's variation is fixed by the loop
        // seed.
        mixCircular(loop, event(rng, k), at);
    }
    return loop;
}

void guns(Output& out) {
    writeClip(out, {"GunShot", "sounds", 0.2, 0.6, false, "the player's and the ally's rifle shot",
                    "noise crack, closing low-pass body, pitch-dropping thump"},
              gunShot(11, 0.38, 0.07, 140, 7000));
    writeClip(out, {"EnemyGunShot", "sounds", 0.2, 0.6, false, "an enemy's gun shot, thinner than the player's",
                    "noise crack and a brighter, shorter body, higher thump"},
              gunShot(12, 0.3, 0.045, 190, 9000));
    Noise n(13);
    Biquad bp;
    Buffer launch = render(0.9, [&](double t) {
        // The launch hiss's band sweeps from 300 to 2600 Hz over the first half second.
        bp.bandpass(glide(300, 2600, t / 0.5), 1.1);
        const double hiss = bp.process(n.next()) * ahr(t, 0.05, 0.25, 0.6) * 3.0;
        return hiss;
    });
    // A dark, low-thumped gun report is mixed in at 0.8 under the hiss.
    mixInto(launch, gunShot(14, 0.3, 0.06, 90, 2500), 0, 0.8);
    writeClip(out, {"RocketLaunch", "sounds", 0.5, 1.2, false, "the rocket launcher firing",
                    "a low thump under a rising band of hissing noise"},
              launch);
    Buffer reload;
    mixInto(reload, metal(15, 0.18, 1400, 0.04), 0.0);
    // The second click comes 0.16 s after the first, lower and longer.
    mixInto(reload, metal(16, 0.25, 1050, 0.06), 0.16);
    writeClip(out, {"Reload", "sounds", 0.3, 0.7, false, "rockets loaded, or the ally joining: a two-part clack",
                    "two struck-metal clicks of inharmonic partials"},
              reload);
}

void blasts(Output& out) {
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "Explosion" + std::to_string(k);
        // name lives until writeClip returns, so its c_str stays valid for the call.
        writeClip(out, {name.c_str(), "sounds", 1.2, 2.6, false, "an explosion (four variants)",
                        "sub-bass boom, low-passed rolling noise, random crackle"},
                  explosion(100 + static_cast<std::uint64_t>(k), 1.5 + 0.2 * k, 0.8 + 0.1 * k, 0.6 + 0.2 * (k % 2)));
    }
    Buffer mega = explosion(120, 4.2, 1.3, 1.0);
    // Two smaller blasts are layered in at 0.35 s and 0.9 s, each quieter than the one before.
    mixInto(mega, explosion(121, 2.6, 0.9, 0.8), 0.35, 0.7);
    mixInto(mega, explosion(122, 2.2, 0.7, 1.2), 0.9, 0.5);
    writeClip(out, {"MegaExplosion", "sounds", 3.5, 6.0, false, "the big bomb's blast in the bombing run",
                    "three layered explosions, the first the deepest"},
              mega);
}

void bodies(Output& out) {
    writeClip(out, {"FleshHit", "sounds", 0.1, 0.4, false, "a bullet hitting someone",
                    "short low knock with a little squelch"},
              squelch(21, 0.2, 110, 0.5, 25));
    writeClip(out, {"Squish", "sounds", 0.3, 0.7, false, "a rocket's victim bursting",
                    "knock with a wobbling band-passed squelch"},
              squelch(22, 0.45, 90, 1.0, 9));
    Buffer gory = squelch(23, 0.5, 80, 1.0, 7);
    // The three squelches start 0.18 s apart with falling gains.
    mixInto(gory, squelch(24, 0.45, 70, 1.0, 11), 0.18, 0.8);
    mixInto(gory, squelch(25, 0.35, 100, 0.8, 14), 0.36, 0.6);
    writeClip(out, {"GorySquish", "sounds", 0.5, 1.2, false, "a messier burst",
                    "three overlapping squelches"},
              gory);
    Buffer splat = squelch(26, 0.3, 150, 0.9, 18);
    Noise n(27);
    Biquad hp;
    hp.highpass(2500);
    // A 0.25 s burst of bright high-passed noise, faded out within about 50 ms, starts 0.02 s in
    // as the spray.
    mixInto(splat, render(0.25, [&](double t) { return hp.process(n.next()) * ad(t, 0.01, 0.05) * 0.6; }), 0.02);
    writeClip(out, {"Splat", "sounds", 0.2, 0.6, false, "a head burst",
                    "squelch with a spray of bright noise"},
              splat);
    writeClip(out, {"MetalClank", "sounds", 0.3, 0.9, false, "a bullet or rocket hitting a lamp post",
                    "struck metal: five inharmonic decaying partials over a noise tick"},
              metal(28, 0.7, 620, 0.22));
    Noise tn(29);
    Biquad tlp;
    tlp.lowpass(260);
    Osc to;
    writeClip(out, {"Thud", "sounds", 0.15, 0.5, false, "a heavy landing: tally titles, high-score letters, debug menu values",
                    "pitch-dropping low sine and low-passed noise"},
              render(0.32, [&](double t) {
                  return sine(to.step(glide(120, 45, t / 0.2))) * ad(t, 0.002, 0.08) +
                         tlp.process(tn.next()) * ad(t, 0.001, 0.03) * 3;
              }));
}

void pickups(Output& out) {
    writeClip(out, {"Pickup", "sounds", 0.1, 0.4, false, "picking something or someone up; the tally's labourer count",
                    "two quick rising square notes"},
              chime({88, 95}, 0.06, 0.16, 0.5, 0.3));
    Buffer cash = chime({96, 100}, 0.08, 0.4, 0.5, 0.75);
    mixInto(cash, metal(31, 0.3, 2200, 0.09), 0.0, 0.5);
    Noise dn(32);
    Biquad dbp;
    dbp.bandpass(900, 2);
    // The rattle, band-passed noise around 900 Hz, enters at 0.2 s after the bell notes and the
    // metal tick.
    mixInto(cash, render(0.12, [&](double t) { return dbp.process(dn.next()) * ahr(t, 0.01, 0.05, 0.06) * 2; }), 0.2);
    writeClip(out, {"CashIn", "sounds", 0.3, 0.8, false, "a banker rescued; the tally's banker count: a till",
                    "metal tick, two bell notes and a drawer's rattle"},
              cash);
    Osc po;
    writeClip(out, {"Pop", "sounds", 0.05, 0.2, false, "a heart bubble popping",
                    "sine falling fast in pitch"},
              render(0.1, [&](double t) { return sine(po.step(glide(1100, 220, t / 0.06))) * ad(t, 0.002, 0.025); }));
    writeClip(out, {"ExtraLife", "sounds", 0.6, 1.3, false, "an extra life", "rising major arpeggio, square and sine"},
              chime({76, 80, 83, 88, 92, 95}, 0.08, 0.5, 0.25, 0.3));
    writeClip(out, {"TallyBonus", "sounds", 0.8, 1.6, false, "the tally's total bonus: a short fanfare",
                    "square fanfare C-E-G-C with a held top"},
              chime({72, 76, 79, 84, 84}, 0.12, 0.8, 0.5, 0.2));
    writeClip(out, {"TallyText", "sounds", 0.1, 0.5, false, "a tally line appearing",
                    "a bright two-note blip"},
              chime({84, 91}, 0.05, 0.2, 0.125, 0.4));
    // A sparkle of quick sine bells climbing over shimmering noise.
    Buffer sparkle = chime({72, 76, 79, 84, 88, 91, 96, 100}, 0.07, 0.5, 0.5, 0.9);
    Noise sn(33);
    Biquad shp;
    shp.highpass(5000);
    Osc sl;
    // The high noise is modulated at 14 Hz between half and full level, which gives the shimmer.
    mixInto(sparkle, render(1.0, [&](double t) {
                return shp.process(sn.next()) * (0.5 + 0.5 * sine(sl.step(14))) * ahr(t, 0.3, 0.3, 0.4) * 0.5;
            }), 0.0);
    writeClip(out, {"Transform", "sounds", 0.7, 1.4, false, "a civilian changing, with the spinner",
                    "climbing sine bells over tremolo high noise"},
              sparkle);
}

void interfaceSounds(Output& out) {
    Noise cn(41);
    Biquad cbp;
    cbp.bandpass(3200, 2);
    Osc co;
    writeClip(out, {"Click", "sounds", 0.02, 0.1, false, "menu and initials cursor moving",
                    "short band-passed noise tick and a high blip"},
              render(0.04, [&](double t) {
                  // A band-passed noise tick with a 4 ms decay is paired with a 2400 Hz blip that
                  // decays over 8 ms.
                  return cbp.process(cn.next()) * std::exp(-t / 0.004) * 2 + sine(co.step(2400)) * std::exp(-t / 0.008) * 0.5;
              }));
    Osc e1, e2;
    Biquad elp;
    elp.lowpass(1800);
    writeClip(out, {"Error", "sounds", 0.25, 0.6, false, "no rocket left, or the special attack not ready: an error buzz",
                    "two detuned low square waves, low-passed"},
              render(0.4, [&](double t) {
                  // The two squares are 6.5 Hz apart, so they beat six and a half times a second.
                  return elp.process(square(e1.step(110)) + square(e2.step(116.5))) * ahr(t, 0.005, 0.3, 0.08) * 0.5;
              }));
    Osc t1, t2;
    Biquad tlp;
    tlp.lowpass(2500);
    writeClip(out, {"Tilt", "sounds", 0.8, 1.6, false, "game over and no bonus: a tilt buzzer",
                    "three gated buzzes of a falling square pair"},
              render(1.15, [&](double t) {
                  // The gate is open for the first 0.3 s of every 0.38 s. Over 1.15 s this gives
                  // three buzzes, at 0–0.3, 0.38–0.68 and 0.76–1.06 s.
                  const double gate = std::fmod(t, 0.38) < 0.3 ? 1.0 : 0.0;
                  const double hz = glide(180, 120, t / 1.15);
                  return tlp.process(square(t1.step(hz)) + square(t2.step(hz * 1.5), 0.3)) * gate * ahr(t, 0.005, 1.0, 0.14) * 0.5;
              }));
    // Title sting: a bright chord stab over a cymbal wash.
    Buffer sting;
    // Each chord note gets fresh oscillators and a fresh filter. The lambda captures them by
    // reference, which holds because render finishes within the same iteration.
    for (double note : {60.0, 64.0, 67.0, 72.0, 48.0}) {
        Osc o, v;
        Biquad lp;
        const double hz = noteHz(note);
        mixInto(sting, render(1.4, [&, hz](double t) {
                    lp.lowpass(glide(4000, 900, t / 1.4), 0.8);
                    // The pitch wobbles by 0.4 % at 5.5 Hz while the low-pass closes from 4000 to
                    // 900 Hz over the note.
                    return lp.process(saw(o.step(hz * (1 + 0.004 * sine(v.step(5.5)))))) * ad(t, 0.01, 0.45);
                }), 0.0, 0.3);
    }
    Noise wn(42);
    Biquad whp;
    whp.highpass(4500);
    mixInto(sting, render(1.4, [&](double t) { return whp.process(wn.next()) * ad(t, 0.002, 0.35); }), 0.0, 0.6);
    writeClip(out, {"ShowTitleScreen", "sounds", 1.0, 2.0, false, "the title screen appearing: a heroic stab",
                    "saw chord through a closing low-pass, cymbal wash of high noise"},
              sting);
    // A slide down on a muted horn: three steps and a long sagging note.
    Buffer sad;
    const double steps[] = {67, 66, 65, 64};
    // Each note starts 0.33 s after the last. The first three are 0.3 s long, and the fourth lasts
    // 1 s.
    for (int k = 0; k < 4; ++k) {
        Osc o, v;
        Biquad lp;
        const double len = k == 3 ? 1.0 : 0.3;
        // Every note is played 12 note steps below the listed value.
        const double hz = noteHz(steps[k] - 12);
        mixInto(sad, render(len, [&, hz, k, len](double t) {
                    // The cutoff opens from 700 Hz by up to 900 Hz and closes again with the
                    // note's envelope, which gives the muted-horn swell.
                    lp.lowpass(700 + 900 * ahr(t, 0.05, len * 0.4, len * 0.5), 1.5);
                    // Only the last note sags, ending 6 % flat, with vibrato that grows from
                    // nothing to 2 % by its end.
                    const double bend = k == 3 ? glide(1.0, 0.94, t / len) : 1.0;
                    const double vib = k == 3 ? 0.02 * sine(v.step(5)) * (t / len) : 0.0;
                    return lp.process(saw(o.step(hz * bend * (1 + vib)))) * ahr(t, 0.03, len * 0.6, len * 0.35);
                }), 0.33 * k, 0.6);
    }
    writeClip(out, {"Disappointed", "sounds", 1.5, 2.5, false, "no bonus at all: a sad slide down",
                    "four falling muted-horn notes (saw through a moving low-pass), the last sagging"},
              sad);
}

void flights(Output& out) {
    writeClip(out, {"QuickWhoosh", "sounds", 0.3, 0.8, false, "a strike drone diving past",
                    "band-passed noise sweeping up and down with its level"},
              whoosh(51, 0.5, 400, 3200, 0.55));
    writeClip(out, {"MissileFlyBy", "sounds", 1.0, 2.2, false, "a missile passing the screen",
                    "saw tone and noise with a Doppler drop as they pass"},
              flyBy(52, 1.6, 320, 0.2, 0.7));
    writeClip(out, {"DroneFlyBy", "sounds", 1.5, 3.0, false, "the drone strike passing over",
                    "buzzing propeller tone and noise, Doppler drop at the middle"},
              flyBy(53, 2.4, 150, 1.0, 1.1));
}

void loops(Output& out) {
    // Rotor: 24 blade slaps in two seconds (12 a second) over a turbine whine; circular, so seamless.
    Buffer rotor(samplesOf(2.0), 0.0);
    Noise rn(62);
    // Each slap gets its own filter but draws from the shared noise, so no two slaps are
    // identical.
    for (int k = 0; k < 24; ++k) {
        Biquad lp;
        lp.lowpass(320, 1.2);
        Buffer slap = render(0.12, [&](double t) { return lp.process(rn.next()) * ad(t, 0.004, 0.028) * 4.0; });
        // Slaps start every 2/24 s, which is 12 a second. mixCircular wraps the tail of the last
        // slap past the loop's end back to the start.
        mixCircular(rotor, slap, static_cast<std::size_t>(k * samplesOf(2.0) / 24));
    }
    {
        // The whine's frequency makes a whole number of cycles in the loop.
        Osc w;
        Biquad hum;
        hum.lowpass(200);
        Noise hn(63);
        // The bed is rendered 0.21 s longer than the loop so joinLoop has material for its 0.2 s
        // cross-fade.
        Buffer bed = render(2.0 + 0.21, [&](double) { return sine(w.step(1650)) * 0.05 + hum.process(hn.next()) * 0.6; });
        const Buffer joined = joinLoop(bed, rotor.size(), samplesOf(0.2));
        for (std::size_t i = 0; i < rotor.size(); ++i) rotor[i] += joined[i];
    }
    writeClip(out, {"Chopper", "sounds", 1.9, 2.1, true, "the helicopter's rotor, looped",
                    "24 low-passed noise slaps per loop over a low hum and a faint turbine whine; circular mix"},
              rotor);

    // Siren: one rise and fall per 2.4 s loop; the phase runs on into the cross-faded start.
    Osc s1, s2;
    Biquad slp;
    slp.lowpass(3000);
    const double sirenLen = 2.4;
    double phase = 0;
    Buffer siren = render(sirenLen + 0.16, [&](double t) {
        // Phase keeps counting past 2.4 s, so the extra 0.16 s continues into the next rise. That
        // tail is what the 0.15 s cross-fade blends into the start.
        phase = std::fmod(t / sirenLen, 1.0);
        const double shape = 0.5 - 0.5 * std::cos(2 * kPi * phase);
        // The pitch follows a raised cosine: 420 Hz at the loop's start and end, and 900 Hz at its
        // middle.
        const double hz = 420 + 480 * shape;
        return slp.process(square(s1.step(hz), 0.4) * 0.6 + triangle(s2.step(hz * 2.005)) * 0.4);
    });
    writeClip(out, {"AttackSiren", "sounds", 2.3, 2.5, true, "the air-raid siren of the bombing run, looped",
                    "square and triangle gliding 420-900 Hz once per loop; cross-faded join"},
              joinLoop(siren, samplesOf(sirenLen), samplesOf(0.15)));

    // Stampede: many feet: low thuds at random places in a 3 s loop, over a rumble.
    Buffer herd = loopOf(3.0, 90, 71, [](Rng& rng, int) {
        Biquad lp;
        lp.lowpass(rng.range(90, 220), 1.0);
        Noise n(rng.next());
        const double decay = rng.range(0.02, 0.05), gain = rng.range(0.5, 1.0);
        return render(0.25, [&](double t) { return lp.process(n.next()) * ad(t, 0.003, decay) * gain * 5.0; });
    });
    {
        Noise n(72);
        Biquad lp;
        lp.lowpass(120, 0.7);
        // The rumble is rendered 0.31 s past the 3 s loop to feed the 0.3 s cross-fade.
        Buffer rumble = render(3.0 + 0.31, [&](double) { return lp.process(n.next()) * 0.8; });
        const Buffer joined = joinLoop(rumble, herd.size(), samplesOf(0.3));
        for (std::size_t i = 0; i < herd.size(); ++i) herd[i] += joined[i];
    }
    writeClip(out, {"Stampede", "sounds", 2.9, 3.1, true, "the stampede's running feet, looped",
                    "90 low-passed noise thuds at random places, circular mix, over a cross-faded rumble"},
              herd);
}

} // namespace

void generateSoundEffects(Output& out) {
    // Every clip is built from fixed seeds of its own, and no state passes between the groups, so
    // their order does not change any clip's samples.
    guns(out);
    blasts(out);
    bodies(out);
    pickups(out);
    interfaceSounds(out);
    flights(out);
    loops(out);
}

} // namespace assetgen
