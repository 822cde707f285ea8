// Voice lines and wordless cries. Words are spoken by espeak-ng (run only here, at generation time)
// and then shaped per speaker; screams, laughs, growls, yells and grunts are made without words by
// a small formant synthesiser (a glottal buzz through three vowel resonances).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "Clips.h"
#include "Generators.h"

// Declared here so posix_spawnp can hand espeak-ng the generator's own environment, including the
// PATH it searches for the program.
extern char** environ;

namespace assetgen {
namespace {

using namespace audio;

// ---- words -------------------------------------------------------------------------------------

enum class Shape { Plain, Radio, Warm, Room };

// One espeak-ng setup plus the after-treatment chosen by shape; words() applies that treatment
// after resampling and trimming each line.
struct Speaker {
    const char* label;
    const char* voice; // espeak-ng voice and variant: every speaker uses plain US English
    int pitch;         // espeak-ng pitch, 0-99
    int speed;         // words per minute
    Shape shape;
};

// Each Line points at one of these: voice goes to espeak-ng as -v, pitch as -p, speed as -s, and
// shape picks radio(), warm(), room() or nothing.
const Speaker kPilot{"pilot", "en-us+m1", 42, 175, Shape::Radio};
const Speaker kKolbo{"Kolbo", "en-us+m3", 22, 150, Shape::Warm};
const Speaker kDorsy{"Dorsy", "en-us+m7", 62, 180, Shape::Plain};
const Speaker kWoman{"a woman", "en-us+f4", 72, 170, Shape::Plain};
const Speaker kBanker{"the banker", "en-us+m6", 38, 140, Shape::Plain};
const Speaker kLaborer{"a labourer", "en-us+m4", 52, 160, Shape::Plain};
const Speaker kAnnouncer{"the announcer", "en-us+m2", 35, 145, Shape::Room};

// Runs espeak-ng without a shell and returns its WAV output.
std::vector<std::uint8_t> speak(const Speaker& s, const std::string& text) {
    // The file name carries the process id, so two generator processes running at once never share
    // a file; calls within one process reuse the path, which works because each call reads and
    // removes the file before the next one starts.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("assetgen-voice-" + std::to_string(getpid()) + ".wav");
    const std::string pitch = std::to_string(s.pitch), speed = std::to_string(s.speed);
    // -a 120 sets the amplitude and -w writes a WAV file instead of playing it; "--" ends the
    // options so a line of text starting with "-" is spoken, not read as a flag.
    std::vector<std::string> args = {"espeak-ng", "-v", s.voice, "-p", pitch, "-s", speed, "-a", "120",
                                     "-w", file.string(), "--", text};
    std::vector<char*> argv;
    // exec-style argv wants non-const char*; the pointers point into args, which outlives the
    // spawn, and the list must end with nullptr.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // A non-zero return means the program could not be started at all, most often because
    // espeak-ng is not on PATH.
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("espeak-ng is needed for the voice lines (scripts/setup installs it)");
    int status = 0;
    // The file is only complete once espeak-ng has exited, so it is read only after this wait.
    waitpid(pid, &status, 0);
    // Both a non-zero exit and an end by signal count as failure, and the text is quoted in the
    // error so the bad line can be found.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("espeak-ng failed on \"" + text + "\"");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    return bytes;
}

// A crackling two-way radio: a narrow band, some drive, a hiss bed and a squelch at each end.
Buffer radio(const Buffer& speech, std::uint64_t seed) {
    // Two high-passes and two low-passes in series give steeper slopes than one of each, leaving a
    // narrow band of roughly 380 to 2700 Hz.
    Biquad hp1, hp2, lp1, lp2;
    hp1.highpass(380);
    hp2.highpass(380);
    lp1.lowpass(2700);
    lp2.lowpass(2700);
    Noise n(seed);
    Biquad hissBp;
    hissBp.bandpass(2200, 0.7);
    const double squelch = 0.07;
    // The output is 0.07 s longer at each end than the speech; the squelch bursts play in this
    // padding.
    Buffer out(speech.size() + samplesOf(2 * squelch), 0.0);
    const std::size_t lead = samplesOf(squelch);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Speech is delayed by lead samples and is zero in the padding; testing i >= lead first
        // keeps the unsigned i - lead from wrapping.
        const double x = i >= lead && i - lead < speech.size() ? speech[i - lead] : 0.0;
        double v = lp2.process(lp1.process(hp2.process(hp1.process(x))));
        // Dividing by tanh(4) keeps a full-scale input of 1 at 1 while quiet speech gets about
        // four times the gain, which flattens the dynamics like an overdriven radio.
        v = std::tanh(v * 4.0) / std::tanh(4.0);
        const double t = static_cast<double>(i) / kRate, end = secondsOf(out);
        // Bursts cover the first and last 0.056 s (0.8 × 0.07), so they end before the speech
        // starts and begin after it ends; hiss is 0.5 there and 0.04 under the words.
        const bool burst = t < squelch * 0.8 || t > end - squelch * 0.8;
        const double hiss = hissBp.process(n.next()) * (burst ? 0.5 : 0.04);
        out[i] = v + hiss;
    }
    return out;
}

// A little warmth and grit for the hero: low-passed and gently driven.
Buffer warm(const Buffer& speech) {
    Biquad lp;
    lp.lowpass(4200, 0.6);
    Buffer out(speech.size());
    // A low-pass at 4200 Hz and then tanh with a gain of 2.2; tanh keeps every sample inside ±1,
    // so no further normalising is done.
    for (std::size_t i = 0; i < speech.size(); ++i) out[i] = std::tanh(lp.process(speech[i]) * 2.2);
    return out;
}

// A hall-like tail for the announcer: a few spaced echoes, low-passed.
Buffer room(const Buffer& speech) {
    Buffer out = speech;
    // Each tap is {offset in seconds, level}: the echoes come later and quieter, from 45 ms at
    // 0.28 to 197 ms at 0.09.
    const double taps[][2] = {{0.045, 0.28}, {0.083, 0.2}, {0.131, 0.14}, {0.197, 0.09}};
    for (const auto& tap : taps) {
        // A fresh filter for each tap means every echo is the same low-passed copy of the dry
        // speech, not an echo of an echo.
        Biquad lp;
        lp.lowpass(2500);
        Buffer echo(speech.size());
        for (std::size_t i = 0; i < speech.size(); ++i) echo[i] = lp.process(speech[i]);
        mixInto(out, echo, tap[0], tap[1]);
    }
    return out;
}

// maxSeconds is handed to writeClip as the clip's longest allowed length, and role is folded into
// the clip's description.
struct Line {
    const char* name;
    const Speaker* speaker;
    const char* text;
    double maxSeconds;
    const char* role;
};

void words(Output& out) {
    // The bombing run's lines answer each other 1.5 s (pilot) and 2 s (Kolbo) apart, so they are
    // kept shorter than that.
    const Line lines[] = {
        {"PilotOrdersSir", &kPilot, "Your orders, sir?", 1.5, "the pilot asks for orders (bombing run, 1.0 s)"},
        {"PilotIdentifyTarget", &kPilot, "Identify the target.", 1.5, "the pilot asks for the target (4.5 s)"},
        {"PilotYesSir", &kPilot, "Yes, sir!", 1.5, "the pilot confirms (8.0 s)"},
        {"PilotDelightedToSir", &kPilot, "Delighted to, sir!", 1.5, "the pilot confirms, other take (8.0 s)"},
        {"PilotReadyToRollOut", &kPilot, "Ready to roll out!", 2.5, "the pilot as the helicopter takes off"},
        {"KolboBlast", &kKolbo, "Let's make it a big one!", 2.0, "Kolbo answers the pilot (2.5 s)"},
        {"KolboSuffer", &kKolbo, "The suffering ends today.", 2.0, "Kolbo's second answer (6.0 s)"},
        {"LetsGo", &kKolbo, "Let's go!", 1.5, "Kolbo leads a labourer away"},
        {"WantSome", &kKolbo, "Want some? Here it comes!", 2.5, "Kolbo calls a special attack"},
        {"Yeah", &kKolbo, "Yeah!", 1.2, "Kolbo at full approval"},
        {"KolboShoot", &kKolbo, "Aim true, and stay sharp.", 3.0, "title screen line 1"},
        {"BuildWall", &kKolbo, "Let's build a wall of sandbags, and keep everyone safe.", 4.0, "title screen line 2"},
        {"Grapefruits", &kKolbo, "Fresh grapefruit. The breakfast of heroes.", 4.0, "title screen line 3"},
        {"AmericanDream", &kKolbo, "Work hard, dream big, and help your neighbor.", 4.0, "title screen line 4"},
        {"Politicians", &kKolbo, "Let the politicians give the speeches. I will get the job done.", 4.5,
         "title screen line 5"},
        {"TheBest", &kKolbo, "This is the best!", 2.0, "Kolbo eats a health pick-up, line 1"},
        {"NothingBetter", &kKolbo, "Nothing better than a hot meal.", 2.5, "health pick-up, line 2"},
        {"FavoriteFood", &kKolbo, "My favorite food!", 2.0, "health pick-up, line 3"},
        {"DorsyAmerica", &kDorsy, "For America!", 1.5, "Dorsy taking aim, call 2"},
        {"DorsyDarnRight", &kDorsy, "Darn right!", 1.5, "Dorsy taking aim, call 3"},
        {"DorsyDogGoneIt", &kDorsy, "Dog gone it!", 1.5, "Dorsy hurt, or left behind at the exit"},
        {"DorsyOhMan", &kDorsy, "Oh, man!", 1.5, "Dorsy hurt"},
        {"DorsyHangInThere", &kDorsy, "Hang in there!", 1.5, "Dorsy joins the player"},
        {"DorsyHelpsOnTheWay", &kDorsy, "Help's on the way!", 1.8, "Dorsy joins the player, other take"},
        {"FemaleHelpMe", &kWoman, "Help me!", 1.5, "a woman fleeing"},
        {"FemaleSaveMe", &kWoman, "Save me!", 1.5, "a woman fleeing, other take"},
        {"FemaleThankYou", &kWoman, "Thank you!", 1.5, "a woman rescued"},
        {"FemaleMyHero", &kWoman, "My hero!", 1.5, "a woman rescued, other take"},
        {"OhNo", &kBanker, "Oh no!", 1.5, "the banker starts to flee"},
        {"MaleHelp", &kBanker, "Help!", 1.2, "the banker fleeing"},
        {"MaleOverHere", &kBanker, "Over here!", 1.5, "the banker waiting to be found"},
        {"MaleThankYou", &kBanker, "Thank you!", 1.5, "the banker rescued"},
        {"NoMeGusta", &kLaborer, "I don't like this!", 1.8, "a labourer grumbling, line 1"},
        {"NoEsBueno", &kLaborer, "This is no good!", 1.8, "a labourer grumbling, line 3"},
        {"Busted", &kAnnouncer, "Busted!", 2.0, "the hidden screen"},
        {"Fired", &kAnnouncer, "You're fired!", 2.0, "game over, one second in"},
        {"None", &kAnnouncer, "None.", 1.5, "a tally line with no bonus"},
    };
    // The seed is pre-incremented and only radio lines use it, so the first pilot line gets 901;
    // inserting a radio line earlier in the list changes the hiss of every radio line after it.
    std::uint64_t seed = 900;
    for (const Line& l : lines) {
        int rate = 0;
        // readWav reports the file's sample rate through rate, and resample converts from it
        // before any filter runs, since the filters are tuned in Hz.
        const Buffer raw = readWav(speak(*l.speaker, l.text), rate);
        Buffer speech = resample(raw, rate);
        // Trimming comes before shaping, so the radio squelch and the room echoes line up with the
        // first word instead of with espeak-ng's leading silence.
        trimSilence(speech);
        switch (l.speaker->shape) {
        case Shape::Radio: speech = radio(speech, ++seed); break;
        case Shape::Warm: speech = warm(speech); break;
        case Shape::Room: speech = room(speech); break;
        case Shape::Plain: break;
        }
        const std::string what = std::string(l.role) + ": \"" + l.text + "\"";
        const std::string how = std::string("espeak-ng ") + l.speaker->voice + ", pitch " +
                                std::to_string(l.speaker->pitch) + ", " + std::to_string(l.speaker->speed) +
                                " wpm" +
                                (l.speaker->shape == Shape::Radio  ? ", radio band-pass, drive, hiss and squelch"
                                 : l.speaker->shape == Shape::Warm ? ", low-passed and gently driven"
                                 : l.speaker->shape == Shape::Room ? ", four low-passed echoes"
                                                                   : "");
        // The 0.2 sits in the same place as a cry's minSeconds, so every spoken line is held to at
        // least 0.2 s; the c_str() pointers stay valid because what and how live until the end of
        // this iteration.
        writeClip(out, {l.name, "sounds", 0.2, l.maxSeconds, false, what.c_str(), how.c_str()}, speech);
    }
}

// ---- wordless cries --------------------------------------------------------------------------

struct Vowel {
    // Formant centres in Hz for a man's voice; Throat::formants scales all three at render time.
    double f1, f2, f3;
};
constexpr Vowel kA{780, 1180, 2600}, kO{520, 880, 2450}, kU{340, 820, 2300}, kE{480, 1850, 2550},
    kI{300, 2250, 2950}, kAe{690, 1650, 2550}, kEr{480, 1350, 1700}, kUh{620, 1080, 2500};

// Cries set these fields in order by aggregate initialisation, e.g. {0.85, 190, 95, kA, kO, 0.03,
// 0.5} is 0.85 s gliding from 190 to 95 Hz and from A to O, with a 0.03 s "h" and roughness 0.5.
struct Syllable {
    double length;
    double pitchFrom, pitchTo; // Hz, gliding
    Vowel from, to;
    // The onset comes before the voiced part, and length does not include it.
    double onset = 0.0;  // seconds of breath ("h") before the voice
    double rough = 0.0;  // 0..1: growl and rasp
    double breath = 0.06;
    // Extra silence before the next syllable starts; it adds to the 0.05 s ring-out tail that
    // overlaps the next syllable.
    double gapAfter = 0.0;
};

struct Throat {
    double formants = 1.0; // formant scale: 1 a man, about 1.18 a woman
    double vibratoHz = 5.5;
    double vibrato = 0.01; // depth as a fraction of the pitch
};

// Each syllable is rendered into its own buffer with new oscillators and filters and mixed into
// out at its start time, so no filter state carries from one syllable to the next.
Buffer vocalise(const std::vector<Syllable>& syllables, const Throat& throat, std::uint64_t seed) {
    Buffer out;
    Noise n(seed);
    double at = 0;
    for (const Syllable& s : syllables) {
        // A short tail lets the resonances ring out instead of being cut.
        const double total = s.onset + s.length + 0.05;
        // A syllable of 0.85 s with a 0.03 s onset gets a 0.93 s buffer.
        Buffer b(samplesOf(total));
        Osc glottis, vib, sub;
        Biquad f[3];
        OnePole tilt, jitter;
        const double gains[3] = {1.0, 0.55, 0.28};
        for (std::size_t i = 0; i < b.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            // u is 0 through the breath onset, rises to 1 over the voiced length and stays at 1 in
            // the tail, so pitch and vowel hold their end values while the sound rings out.
            const double u = std::clamp((t - s.onset) / s.length, 0.0, 1.0);
            // The three filters are retuned only every 16 samples to save work; i = 0 qualifies,
            // so they are set before the first sample. The second argument is the unscaled formant
            // over 90, 110 or 160, e.g. 780 / 90 ≈ 8.7 for kA's first.
            if (i % 16 == 0) {
                const double fs = throat.formants;
                f[0].bandpass(lerp(s.from.f1, s.to.f1, u) * fs, lerp(s.from.f1, s.to.f1, u) / 90.0);
                f[1].bandpass(lerp(s.from.f2, s.to.f2, u) * fs, lerp(s.from.f2, s.to.f2, u) / 110.0);
                f[2].bandpass(lerp(s.from.f3, s.to.f3, u) * fs, lerp(s.from.f3, s.to.f3, u) / 160.0);
            }
            // Vibrato fades in over the first 0.25 s (t × 4 reaches 1); roughness adds a smoothed
            // random pitch jitter of up to a few percent.
            const double wobble = 1 + throat.vibrato * sine(vib.step(throat.vibratoHz)) * std::min(1.0, t * 4) +
                                  s.rough * 0.04 * jitter.process(n.next() * 3, 40);
            const double hz = glide(s.pitchFrom, s.pitchTo, u) * wobble;
            const double p = glottis.step(hz);
            // A buzz whose brightness falls off like a voice's; rasp halves every other period.
            double src = tilt.process(saw(p), std::max(hz * 4, 900.0)) * 2.0;
            // A half-pitch sine dips the level every other period by up to rough × 0.6, e.g. 30 %
            // at rough 0.5, which gives the rasp.
            if (s.rough > 0) src *= 1.0 - s.rough * 0.6 * (0.5 + 0.5 * sine(sub.step(hz * 0.5)));
            // Attack 25 ms, hold length − 0.1 s (never negative), release 75 ms, so the envelope
            // fills the voiced length whenever that is at least 0.1 s.
            const double voiced = t < s.onset ? 0.0 : ahr(t - s.onset, 0.025, std::max(0.0, s.length - 0.1), 0.075);
            // The "h" swells, then hands over to the voice without a step.
            const double h = t < s.onset ? std::min(1.0, t / 0.015) : std::max(0.0, 1.0 - (t - s.onset) / 0.03);
            // The louder of the "h" and the steady breath under the voice is used; without an
            // onset only the breath term is left.
            const double breathLevel = std::max(s.onset > 0 ? h * 0.9 : 0.0, s.breath * voiced);
            const double x = src * voiced + n.next() * breathLevel;
            double v = 0;
            for (int k = 0; k < 3; ++k) v += f[k].process(x) * gains[k];
            b[i] = v;
        }
        mixInto(out, b, at);
        // The next syllable starts at onset + length + gapAfter, so this syllable's 0.05 s tail is
        // mixed under it: each "ha" of the laugh starts 0.24 s after the previous one.
        at += total - 0.05 + s.gapAfter;
    }
    return out;
}

struct Cry {
    const char* name;
    const char* what;
    double minSeconds, maxSeconds;
    Throat throat;
    std::vector<Syllable> syllables;
};

void cries(Output& out) {
    // Each Throat is {formant scale, vibrato rate in Hz, vibrato depth}; deep lowers the formants
    // by 10 % and woman raises them by 18 %.
    const Throat man{1.0, 5.5, 0.012}, deep{0.9, 4.5, 0.01}, woman{1.18, 6.0, 0.02}, ally{1.06, 6.0, 0.015};
    const std::vector<Cry> all = {
        // Falls and hits.
        {"Arrgghh", "an enemy falls: a wordless cry", 0.5, 1.4, man, {{0.85, 190, 95, kA, kO, 0.03, 0.5}}},
        {"BankerDie", "a goon or the banker falls: a wordless groan", 0.5, 1.4, deep,
         {{0.8, 150, 80, kO, kU, 0.05, 0.35}}},
        {"Aye", "a bandit falls: a short wordless cry", 0.3, 1.0, man, {{0.5, 260, 160, kA, kI, 0.02, 0.2}}},
        {"ClericDie", "a cleric falls: a wordless cry", 0.5, 1.4, man, {{0.9, 220, 100, kAe, kO, 0.04, 0.4}}},
        {"MaleDie", "a labourer falls: a wordless cry", 0.4, 1.2, man, {{0.7, 210, 120, kA, kUh, 0.03, 0.3}}},
        {"FemaleDie", "a woman falls: a wordless cry", 0.4, 1.2, woman, {{0.75, 480, 260, kA, kO, 0.02, 0.15}}},
        {"PlayerDie", "Kolbo falls: a long wordless cry", 0.8, 1.8, deep,
         {{0.35, 170, 190, kUh, kA, 0.04, 0.3, 0.06, 0.0}, {0.9, 190, 70, kA, kO, 0.0, 0.6}}},
        {"DorsyDeath", "Dorsy falls: a wordless cry", 0.6, 1.6, ally, {{1.0, 260, 110, kA, kO, 0.03, 0.4}}},
        {"PlayerHit1", "Kolbo hit: a grunt", 0.15, 0.5, deep, {{0.22, 150, 115, kUh, kUh, 0.03, 0.3}}},
        {"PlayerHit2", "Kolbo hit: another grunt", 0.15, 0.5, deep, {{0.26, 135, 100, kA, kUh, 0.02, 0.4}}},
        {"DorsyHit1", "Dorsy hit: a grunt", 0.15, 0.5, ally, {{0.22, 210, 160, kUh, kUh, 0.03, 0.2}}},
        {"DorsyHit2", "Dorsy hit: another grunt", 0.15, 0.5, ally, {{0.25, 230, 150, kA, kUh, 0.02, 0.25}}},
        {"FemaleScream", "a woman startled: a scream", 0.6, 1.4, woman,
         {{0.95, 820, 980, kAe, kA, 0.02, 0.1, 0.08}}},
        // Yells and calls without words.
        {"EvilLaugh", "a bomber's laugh before the blast", 1.0, 2.2, deep,
         {{0.14, 200, 185, kA, kA, 0.05, 0.1, 0.1, 0.05},
          {0.14, 190, 175, kA, kA, 0.05, 0.1, 0.1, 0.05},
          {0.14, 180, 165, kA, kA, 0.05, 0.1, 0.1, 0.05},
          {0.14, 170, 155, kA, kA, 0.05, 0.1, 0.1, 0.05},
          {0.45, 165, 110, kA, kO, 0.05, 0.2, 0.1}}},
        {"MilitantYell", "a gunman charges: a wordless yell", 0.6, 1.5, man,
         {{0.8, 200, 300, kAe, kA, 0.06, 0.3, 0.1}}},
        {"ClericAkbar", "a cleric charges: a wordless shout", 0.6, 1.5, man,
         {{0.3, 180, 260, kO, kA, 0.05, 0.2, 0.08, 0.04}, {0.6, 280, 230, kA, kA, 0.0, 0.25}}},
        {"NiqabiWarCry", "a bomber's war cry: a wordless shout", 0.6, 1.6, woman,
         {{0.3, 380, 520, kE, kA, 0.05, 0.1, 0.08, 0.03}, {0.7, 540, 420, kA, kA, 0.0, 0.12}}},
        {"Chihuahua", "a bandit's yell", 0.6, 1.6, man,
         {{0.25, 240, 320, kI, kA, 0.06, 0.1, 0.1, 0.02}, {0.8, 330, 250, kA, kO, 0.0, 0.15}}},
        {"YeeHaa", "a runner's cheer; the tally's bonus cheer", 0.6, 1.6, man,
         {{0.3, 260, 360, kI, kI, 0.0, 0.0, 0.06, 0.03}, {0.65, 380, 280, kA, kA, 0.07, 0.1}}},
        {"WoooHaaa", "a runner's cheer, other take", 0.8, 1.8, man,
         {{0.5, 200, 360, kU, kO, 0.0, 0.0, 0.06, 0.03}, {0.6, 360, 270, kA, kA, 0.07, 0.1}}},
        {"YipYipYipYip", "a runner's yipping", 0.6, 1.4, man,
         {{0.11, 330, 430, kI, kI, 0.03, 0.0, 0.06, 0.06},
          {0.11, 340, 440, kI, kI, 0.03, 0.0, 0.06, 0.06},
          {0.11, 350, 450, kI, kI, 0.03, 0.0, 0.06, 0.06},
          {0.16, 360, 470, kI, kI, 0.03, 0.0, 0.06}}},
        {"DorsyWooHaa", "Dorsy taking aim, call 1: a cheer", 0.6, 1.5, ally,
         {{0.4, 230, 380, kU, kO, 0.0, 0.0, 0.06, 0.03}, {0.5, 380, 300, kA, kA, 0.07, 0.1}}},
        {"AyeYaYey", "a labourer grumbling, line 2: a worried wail without words", 0.7, 1.6, man,
         {{0.22, 260, 240, kA, kI, 0.0, 0.05, 0.06, 0.03},
          {0.22, 240, 215, kA, kA, 0.04, 0.05, 0.06, 0.03},
          {0.4, 215, 170, kA, kI, 0.0, 0.1}}},
        {"StartGrowl", "Kolbo at the start of a wave: a growl", 0.8, 1.8, deep,
         {{1.2, 85, 95, kEr, kO, 0.05, 0.9, 0.12}}},
        {"KolboSprint", "Kolbo starts to sprint: a short huff", 0.15, 0.5, deep,
         {{0.18, 160, 140, kUh, kUh, 0.08, 0.2, 0.3}}},
        {"Oooh", "the tally counts a woman: an admiring \"oooh\"", 0.5, 1.3, woman,
         {{0.85, 300, 460, kU, kO, 0.02, 0.0, 0.08}}},
    };
    // Each cry gets its own seed starting at 1201, so the output repeats run to run, but inserting
    // a cry shifts the noise of every cry after it.
    std::uint64_t seed = 1200;
    for (const Cry& c : all) {
        writeClip(out, {c.name, "sounds", c.minSeconds, c.maxSeconds, false, c.what,
                        "formant synthesis: a gliding glottal buzz through three vowel resonances, no words"},
                  vocalise(c.syllables, c.throat, ++seed));
    }
}

// A friendly two-phrase whistle: a pure tone with a breath of noise, sliding between notes.
void whistle(Output& out) {
    struct Slide {
        double at, length, from, to;
    };
    // Each slide is {start s, length s, from note, to note}; the notes go through noteHz, and the
    // 0.2 and 0.4 starts leave short gaps after the first two notes.
    const Slide slides[] = {{0.0, 0.18, 79, 84}, {0.2, 0.14, 86, 88}, {0.4, 0.35, 91, 84}};
    Buffer b;
    // One noise source seeded once serves all three notes, so the breath does not repeat from note
    // to note.
    Noise n(1300);
    for (const Slide& s : slides) {
        Osc o, v;
        Biquad bp;
        Buffer note(samplesOf(s.length));
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double t = static_cast<double>(i) / kRate, u = t / s.length;
            // Using sqrt(u) makes the slide fast early and slow late: a quarter of the way through
            // the note the pitch is already halfway; the vibrato is 6 Hz at 1.2 %.
            const double hz = glide(noteHz(s.from), noteHz(s.to), std::sqrt(u)) * (1 + 0.012 * sine(v.step(6)));
            // The noise band is retuned every sample so the breath stays centred on the changing
            // pitch.
            bp.bandpass(hz, 8);
            // Attack 0.02 s, hold length − 0.06 s, release 0.04 s: the envelope ends exactly at
            // the note's length.
            note[i] = (sine(o.step(hz)) + bp.process(n.next()) * 1.5) * ahr(t, 0.02, s.length - 0.06, 0.04);
        }
        mixInto(b, note, s.at);
    }
    writeClip(out, {"Whistle", "sounds", 0.5, 1.2, false, "Kolbo whistles a cheerful hello",
                    "three sliding sine notes with a little breath noise"},
              b);
}

} // namespace

// Words first, then cries, then the whistle; each part writes its own clips into out.
void generateVoices(Output& out) {
    words(out);
    cries(out);
    whistle(out);
}

} // namespace assetgen
