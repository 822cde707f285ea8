#pragma once
// Volume and pan of a playing sound: a plain value, copied into a channel when it is applied.
//
// volume runs from 0 (silent) to 1 (full); pan from -1 (left only) through 0 (both sides at full)
// to 1 (right only): the far side is lowered linearly, the near side stays at full. Values out of
// range are kept as given and clamped where they are applied (NaN counts as 0).
namespace platform {

class SoundTransform {
public:
    explicit SoundTransform(double vol = 1.0, double panning = 0.0) : volume(vol), pan(panning) {}

    double volume = 1.0;
    double pan = 0.0;

    // The applied gains, each in [0, 1].
    double clampedVolume() const;
    double leftGain() const;
    double rightGain() const;

    bool operator==(const SoundTransform&) const = default;
};

} // namespace platform
