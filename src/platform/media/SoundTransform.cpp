/*
 * Turns a sound's stored volume and pan into the gains applied to a channel, clamping each into
 * range and treating NaN as zero.
 */
#include "platform/media/SoundTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

double clampOrZero(double v, double lo, double hi) {
    return std::isnan(v) ? 0.0 : std::clamp(v, lo, hi);
}

} // namespace

double SoundTransform::clampedVolume() const {
    return clampOrZero(volume, 0.0, 1.0);
}

// Example: pan 0.25 gives a left gain of 0.75 and a right gain of 1.
double SoundTransform::leftGain() const {
    const double p = clampOrZero(pan, -1.0, 1.0);
    return p > 0.0 ? 1.0 - p : 1.0;
}

double SoundTransform::rightGain() const {
    const double p = clampOrZero(pan, -1.0, 1.0);
    return p < 0.0 ? 1.0 + p : 1.0;
}

} // namespace platform
