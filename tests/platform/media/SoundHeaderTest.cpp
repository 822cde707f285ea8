/*
 * Tests SoundHeader::read and the checks AudioDevice::decode makes from a sound's header. The
 * sample rate must lie between 4000 and 384000 Hz, and the longest possible length must not exceed
 * 600 s. Helpers build minimal WAV files and Ogg pages byte by byte so that each refusal can be
 * triggered exactly, and refusal returns decode's PlatformError message. The fixture closes the
 * audio device before and after each test, and the last test checks that a refused asset reaches
 * the trace output through Sound and Assets.
 */
#include "platform/media/SoundHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/PlatformError.h"
#include "platform/assets/Assets.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/PcmData.h"
#include "platform/media/Sound.h"
#include "support/PlatformHarness.h"
#include "support/TestPaths.h"
#include "support/Wav.h"

using namespace platform;

namespace soundheadertest {

using Bytes = std::vector<std::uint8_t>;

// Appends v in little-endian order, low byte first, which is how WAV and Ogg store their fields.
void put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A WAV file of the given format whose data chunk holds dataBytes zero bytes.
Bytes wavOf(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
            std::uint32_t dataBytes) {
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size counts everything after its own field: the 4-byte WAVE tag, the 24-byte fmt
    // chunk and the 8-byte data chunk header make 36, plus the data.
    put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, 16);
    // Block align is bytes per sample times channels, with at least one byte per sample so that
    // 4-bit formats still get a nonzero value. For example, 16-bit stereo gives 4 and 4-bit mono
    // gives 1.
    const std::uint16_t align = static_cast<std::uint16_t>(std::max(1, bits / 8) * channels);
    for (std::uint16_t v : {format, channels}) out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    put32(out, rate);
    // The byte rate is the rate times the block align, for example 4000 × 1 for 4-bit mono at 4
    // kHz.
    put32(out, rate * align);
    for (std::uint16_t v : {align, bits}) out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    put32(out, dataBytes);
    // The data are zero-filled because only their declared size matters to the header checks.
    out.resize(out.size() + dataBytes, 0);
    return out;
}

// One Ogg page (its checksum right unless told otherwise) holding the given packets, each under
// 255 bytes.
Bytes oggPage(std::uint8_t type, const std::vector<Bytes>& packets, bool goodChecksum = true) {
    // Bytes 4 and 5 are the stream version and header type, where 0x02 marks the beginning of a
    // stream. The granule position, serial, sequence and checksum fields up to byte 26 stay zero.
    Bytes page = {'O', 'g', 'g', 'S', 0, type};
    page.resize(26, 0);
    // Each packet is under 255 bytes and so needs one lacing value, which makes the segment count
    // equal to the packet count.
    page.push_back(static_cast<std::uint8_t>(packets.size()));
    for (const Bytes& p : packets) page.push_back(static_cast<std::uint8_t>(p.size()));
    for (const Bytes& p : packets) page.insert(page.end(), p.begin(), p.end());
    // The checksum covers the whole page while its own field is still zero. It is fed most
    // significant bit first from a zero start, with no final inversion, as Ogg pages require.
    std::uint32_t crc = 0;
    for (std::uint8_t b : page) {
        crc ^= std::uint32_t{b} << 24;
        for (int k = 0; k < 8; ++k) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    // Flipping the lowest bit makes the stored checksum wrong while the rest of the page stays
    // well formed.
    if (!goodChecksum) crc ^= 1;
    // The checksum is stored little-endian in bytes 22 to 25.
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return page;
}

// A Vorbis identification header: mono at the rate, blocks of 256 and 8192 samples.
Bytes vorbisIdentification(std::uint32_t rate) {
    // Packet type 1, the "vorbis" tag, a zero version and one channel, followed by the rate.
    Bytes id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1};
    put32(id, rate);
    // The zero bitrate fields fill the packet up to byte 28. The byte after them packs the two
    // block sizes, and the final 1 is the framing flag.
    id.resize(28, 0);
    id.push_back(0xD8);
    id.push_back(1);
    return id;
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Returns decode's error message, or an empty string if decode throws no PlatformError.
std::string refusal(const Bytes& bytes) {
    try {
        AudioDevice::decode(bytes);
    } catch (const PlatformError& e) {
        return e.what();
    }
    return "";
}

Bytes fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SoundHeaderTest : public ::testing::Test {
protected:
    // Closing the device on both sides keeps each test from seeing mixer state left behind by
    // another.
    void SetUp() override { AudioDevice::close(); }
    void TearDown() override { AudioDevice::close(); }
};

} // namespace soundheadertest

using namespace soundheadertest;

// The headers of the sounds the project ships give their rate and a bound close above their length.
TEST_F(SoundHeaderTest, ShippedSoundsAreMeasuredCloseAboveTheirLength) {
    for (const char* name :
         {"assets/sounds/beep.ogg", "assets/sounds/flixkit.ogg", "assets/music/Hail.wav"}) {
        const Bytes bytes = fileBytes(testsupport::sourceDir() / name);
        ASSERT_FALSE(bytes.empty()) << name;
        const SoundHeader header = SoundHeader::read(bytes);
        EXPECT_EQ(header.rate, 22050u) << name;
        // The decoded length in seconds is the interleaved sample count divided by the channel
        // count, over the mixer's rate.
        const double decoded =
            static_cast<double>(AudioDevice::decode(bytes)->samples.size() / PcmData::kChannels) /
            PcmData::kRate;
        // maxFrames is the header's upper bound on frames at the file's own rate, so dividing by
        // that rate gives seconds.
        const double bound = static_cast<double>(header.maxFrames) / header.rate;
        // The bound may fall short of the decoded length only by 1 ms of rounding, and may exceed
        // it by at most twice the length plus 50 ms.
        EXPECT_GE(bound + 0.001, decoded) << name;
        EXPECT_LE(bound, 2 * decoded + 0.05) << name;
    }
}

// What no sound file is, found from the headers before the mixer decodes anything.
TEST_F(SoundHeaderTest, AbsurdRatesLengthsAndFormatsAreRefusedBeforeDecoding) {
    const auto rateOutside = [](const std::string& rate) {
        return "the sound's sample rate of " + rate + " Hz is outside 4000 to 384000 Hz";
    };
    // An identification page at 4000 Hz passes the rate check, so only the length check can refuse
    // streams built from it.
    const Bytes idPage = oggPage(0x02, {vorbisIdentification(4000)});
    Bytes manyPackets = idPage;
    for (int page = 0; page < 3; ++page) {
        // Each page holds 255 one-byte packets, and three such pages plus the identification
        // packet make 766 packets.
        const Bytes more = oggPage(0, std::vector<Bytes>(255, Bytes{0}));
        manyPackets.insert(manyPackets.end(), more.begin(), more.end());
    }
    const struct {
        const char* what;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"40 kB at 1 Hz", wavOf(1, 1, 1, 16, 40000), rateOutside("1")},
        {"just below the lowest rate", wavOf(1, 1, 3999, 16, 400), rateOutside("3999")},
        {"above the highest rate", wavOf(1, 2, 400000, 16, 400), rateOutside("400000")},
        // 1.3 MB of 4-bit ADPCM at 4 kHz: 650 s.
        {"too long", wavOf(0x11, 1, 4000, 4, 1300000),
         "the sound would decode to as much as 650 s of audio, "
         "more than the limit of 600 s"},
        {"no format chunk",
         {'R', 'I', 'F', 'F', 12, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 0, 0, 0, 0},
         "the WAV data have no format chunk"},
        {"an MP3",
         {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0, 0xFF, 0xFB, 0x90, 0x64},
         "the sound data are neither WAV nor Ogg Vorbis"},
        {"Ogg Vorbis at 1 Hz", oggPage(0x02, {vorbisIdentification(1)}), rateOutside("1")},
        {"Ogg Opus", oggPage(0x02, {{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 1, 0, 0, 0x80, 0xBB, 0,
                                     0,   0,   0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0,    0,    0}}),
         "the Ogg data do not start with a Vorbis stream"},
        {"Ogg page with a broken checksum", oggPage(0x02, {vorbisIdentification(44100)}, false),
         "the Ogg data hold no Vorbis stream"},
        // A second stream beginning makes the Vorbis reader leak as it gives up.
        {"Ogg with two streams", concat(idPage, oggPage(0x02, {vorbisIdentification(44100)})),
         "the Ogg data hold more than one stream"},
        // 766 packets of up to 4096 samples at 4 kHz: 784 s.
        {"Ogg with many tiny packets", manyPackets,
         "the sound would decode to as much as 784 s of audio, more "
         "than the limit of 600 s"},
    };
    // An empty result means decode accepted the bytes, which fails the comparison with every
    // expected message.
    for (const auto& c : cases) EXPECT_EQ(refusal(c.bytes), c.error) << c.what;
    // The lowest rate still decodes, to the mixer's rate.
    const auto slow = AudioDevice::decode(testsupport::makeWav(400, 4000, 1, [](int, int) { return 100; }));
    EXPECT_NEAR(static_cast<double>(slow->samples.size()) / PcmData::kChannels, 4410, 10);
}

// The refusal reaches the trace output with the sound's path, as other load failures do.
TEST_F(SoundHeaderTest, ARefusedSoundAssetIsReportedWithItsPath) {
    // Builds a small project with one sound asset at 1 Hz, so loading it must be refused by the
    // rate check.
    const auto root = testsupport::freshTempDir("slow-sound");
    std::filesystem::create_directories(root / "assets/sounds");
    const Bytes slow = wavOf(1, 1, 1, 16, 40000);
    std::ofstream(root / "assets/sounds/Slow.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(slow.data()), static_cast<std::streamsize>(slow.size()));
    std::ofstream(root / "assets/manifest.json")
        << R"({"assets": [{"id": "Slow", "path": "assets/sounds/Slow.wav", "type": "sound"}]})";
    // Assets must point at the temporary manifest before the harness and the Sound try to load
    // anything.
    Assets::init(root / "assets/manifest.json");
    {
        testsupport::PlatformHarness harness;
        Sound sound;
        // A refused load leaves the Sound empty instead of throwing, and the asset registry
        // returns no sound for the id.
        sound.load("assets/sounds/Slow.wav");
        EXPECT_TRUE(sound.empty());
        EXPECT_EQ(Assets::getSound("Slow"), nullptr);
        const auto& traces = harness.traces();
        // The Sound trace quotes the path and decode's exact refusal message.
        EXPECT_NE(
            std::find(traces.begin(), traces.end(),
                      "[Sound] The sound \"assets/sounds/Slow.wav\" could not be loaded: the sound's sample "
                      "rate of 1 Hz is outside 4000 to 384000 Hz"),
            traces.end());
        // The Assets line is matched only by its prefix, the asset id and the rate, not by its
        // full wording.
        EXPECT_NE(std::find_if(traces.begin(), traces.end(),
                               [](const std::string& line) {
                                   return line.rfind("[Assets] The Sound asset", 0) == 0 &&
                                          line.find("Slow") != std::string::npos &&
                                          line.find("1 Hz") != std::string::npos;
                               }),
                  traces.end());
    }
    // Resetting Assets after the harness has gone stops the temporary manifest from affecting
    // later tests.
    Assets::reset();
    std::filesystem::remove_all(root);
}
