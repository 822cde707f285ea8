#pragma once
// A sound: decoded audio that can be played any number of times at once, each play on its own
// SoundChannel.
//
// Sounds are decoded into memory when they are loaded (WAV and OGG, music included), from an
// asset, from bytes (compiled-in resources) or from an asset path. A sound that failed to load,
// or was never loaded, is empty: length 0, and play gives no channel.
//
// Loops: play(startTime, loops) plays from startTime to the end loops + 1 times in all, each
// repeat starting again at startTime (loops 0 and negative counts play once); the engine passes
// 0, or 9999 for a looped sound.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/media/ID3Info.h"
#include "platform/media/PcmData.h"
#include "platform/media/SoundTransform.h"

namespace platform {

class ByteArray;
class SoundChannel;
struct AssetSource;

class Sound : public EventDispatcher {
public:
    // An empty sound; derived sounds load themselves in their constructors.
    Sound();

    // A sound decoded from WAV or OGG bytes; throws PlatformError with the reason when the bytes
    // cannot be decoded.
    static std::shared_ptr<Sound> fromBytes(std::span<const std::uint8_t> bytes);
    // A sound decoded from an asset's bytes (the asset library's sound loader); throws
    // PlatformError when the asset cannot be read or decoded.
    static std::shared_ptr<Sound> fromAsset(const AssetSource& source);

    // Loads an asset by path or id through the asset library (nothing outside the asset folder
    // is read), replacing what the sound held. A failure is traced and leaves the sound empty.
    void load(const std::string& url);
    // Decodes bytesLength bytes of bytes from its position (fewer when fewer remain) and leaves
    // the position after them, replacing what the sound held. A failure is traced and leaves the
    // sound empty. forcePlayingMusic is accepted and has no effect.
    void loadCompressedDataFromByteArray(ByteArray& bytes, std::size_t bytesLength,
                                         bool forcePlayingMusic = false);

    // Length in milliseconds; 0 when empty.
    double length() const;
    bool empty() const { return _pcm == nullptr; }

    // Starts a new channel at startTime milliseconds (clamped into the sound) with the given
    // transform (volume 1, centred without one). Null when the sound is empty, every channel is
    // in use, or there is no audio at all.
    std::shared_ptr<SoundChannel> play(double startTime = 0.0, int loops = 0,
                                       const std::optional<SoundTransform>& sndTransform = std::nullopt);

    // Song and artist names; always empty for the formats decoded here.
    ID3Info id3;

private:
    std::shared_ptr<const PcmData> _pcm;
};

} // namespace platform
