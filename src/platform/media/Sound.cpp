/*
 * Turns sound bytes into shared decoded PcmData through AudioDevice::decode and hands playing to
 * AudioDevice. fromBytes and fromAsset let decoding errors escape, while load and
 * loadCompressedDataFromByteArray clear _pcm first and only trace a failure, so a failed load
 * leaves the sound empty instead of holding the previous audio. Several sounds, and every channel
 * started from one, can share the same PcmData.
 */
#include "platform/media/Sound.h"

#include <algorithm>
#include <exception>

#include "platform/PlatformError.h"
#include "platform/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/media/AudioDevice.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/ByteArray.h"

namespace platform {

Sound::Sound() = default;

std::shared_ptr<Sound> Sound::fromBytes(std::span<const std::uint8_t> bytes) {
    auto sound = std::make_shared<Sound>();
    sound->_pcm = AudioDevice::decode(bytes);
    return sound;
}

std::shared_ptr<Sound> Sound::fromAsset(const AssetSource& source) {
    if (source.isEmbedded()) return fromBytes(source.embedded);
    auto bytes = source.readBytes();
    if (!bytes) throw PlatformError("the file cannot be read");
    return fromBytes(*bytes);
}

void Sound::load(const std::string& url) {
    // Cleared before anything can fail, so an unresolved path or a decoding error leaves the sound
    // empty rather than still playing the earlier data.
    _pcm.reset();
    const auto source = Assets::resolve(url, AssetType::SOUND);
    if (!source) {
        trace("[Sound] There is no sound at \"" + url + "\"");
        return;
    }
    try {
        // Only the decoded data are kept; the temporary Sound that fromAsset builds is dropped
        // here.
        _pcm = fromAsset(*source)->_pcm;
    } catch (const std::exception& e) {
        trace("[Sound] The sound \"" + url + "\" could not be loaded: " + e.what());
    }
}

void Sound::loadCompressedDataFromByteArray(ByteArray& bytes, std::size_t bytesLength, bool) {
    _pcm.reset();
    // from is clamped to the length so a position past the end gives an empty span instead of an
    // out-of-range subspan; count is capped by bytesAvailable(), so with 10 bytes available and
    // bytesLength 50 only 10 bytes are decoded.
    const std::size_t from = std::min(bytes.position(), bytes.length());
    const std::size_t count = std::min(bytesLength, bytes.bytesAvailable());
    // The position moves before decoding, so it ends after the bytes even when decoding throws.
    bytes.setPosition(from + count);
    try {
        _pcm = AudioDevice::decode(bytes.bytes().subspan(from, count));
    } catch (const std::exception& e) {
        trace(std::string("[Sound] The sound data could not be decoded: ") + e.what());
    }
}

double Sound::length() const {
    return _pcm ? _pcm->lengthMs() : 0.0;
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops,
                                          const std::optional<SoundTransform>& sndTransform) {
    // A null _pcm is passed on as it is, and a missing transform becomes a default SoundTransform.
    return AudioDevice::play(_pcm, startTime, loops, sndTransform.value_or(SoundTransform()));
}

} // namespace platform
