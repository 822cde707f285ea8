/*
 * Defines the easing curves as closed-form polynomials, sines, square roots, powers of two and
 * piecewise parabolas of the progress t. The shared statics are read at each call. Most Out curves
 * are their In curve turned about (Out(t) = 1 − In(1 − t)). Most InOut curves run In over the
 * first half and Out over the second, each squeezed to half the height.
 */
#include "flixkit/tweens/FlxEase.h"

#include <cmath>
#include <numbers>

namespace flixkit {

namespace {
constexpr double PI = std::numbers::pi;
// The back curves' overshoot, and one more.
constexpr double BACK = 1.70158;
constexpr double BACK1 = 2.70158;
// Height factor of the bounce parabolas.
constexpr double BOUNCE = 7.5625;
} // namespace

double FlxEase::PI2 = PI * 0.5;
double FlxEase::EL = 2 * PI / 0.45;
// Bounce breakpoints: B1, B2 and B4 split [0, 1] into four parabolas; B3, B5 and B6 are the
// centres of the last three, where the curve dips to 0.75, 0.9375 and 0.984375.
double FlxEase::B1 = 1 / 2.75;
double FlxEase::B2 = 2 / 2.75;
double FlxEase::B3 = 1.5 / 2.75;
double FlxEase::B4 = 2.5 / 2.75;
double FlxEase::B5 = 2.25 / 2.75;
double FlxEase::B6 = 2.625 / 2.75;
double FlxEase::ELASTIC_AMPLITUDE = 1;
double FlxEase::ELASTIC_PERIOD = 0.4;

// Must list the same values as the initialisers above, or a reset gives different curves from
// start-up.
void FlxEase::resetStatics() {
    PI2 = PI * 0.5;
    EL = 2 * PI / 0.45;
    B1 = 1 / 2.75;
    B2 = 2 / 2.75;
    B3 = 1.5 / 2.75;
    B4 = 2.5 / 2.75;
    B5 = 2.25 / 2.75;
    B6 = 2.625 / 2.75;
    ELASTIC_AMPLITUDE = 1;
    ELASTIC_PERIOD = 0.4;
}

double FlxEase::quadIn(double t) {
    return t * t;
}
double FlxEase::quadOut(double t) {
    // Equals 2t − t²; t = 0.5 gives 0.75.
    return -t * (t - 2);
}
double FlxEase::quadInOut(double t) {
    // Both halves give 0.5 at t = 0.5, so the choice of <= causes no jump.
    if (t <= 0.5) return 2 * t * t;
    const double u = t - 1;
    return 1 - 2 * (u * u);
}

double FlxEase::cubeIn(double t) {
    return t * t * t;
}
double FlxEase::cubeOut(double t) {
    const double u = t - 1;
    return u * u * u + 1;
}
double FlxEase::cubeInOut(double t) {
    if (t <= 0.5) return 4 * (t * t * t);
    const double u = t - 1;
    return 4 * (u * u * u) + 1;
}

double FlxEase::quartIn(double t) {
    return t * t * t * t;
}
double FlxEase::quartOut(double t) {
    const double u = t - 1;
    return 1 - u * u * u * u;
}
double FlxEase::quartInOut(double t) {
    if (t <= 0.5) return 8 * (t * t * t * t);
    // u rescales the second half to [−1, 0]; t = 0.75 gives u = −0.5 and 0.5 · (1 − 0.0625) + 0.5
    // = 0.96875.
    const double u = 2 * t - 2;
    return 0.5 * (1 - u * u * u * u) + 0.5;
}

double FlxEase::quintIn(double t) {
    return t * t * t * t * t;
}
double FlxEase::quintOut(double t) {
    const double u = t - 1;
    return u * u * u * u * u + 1;
}
double FlxEase::quintInOut(double t) {
    const double s = 2 * t;
    if (s < 1) return 0.5 * (s * s * s * s * s);
    const double u = s - 2;
    return 0.5 * (u * u * u * u * u + 2);
}

double FlxEase::sineIn(double t) {
    return 1 - std::cos(t * PI2);
}
double FlxEase::sineOut(double t) {
    return std::sin(t * PI2);
}
double FlxEase::sineInOut(double t) {
    return 0.5 - 0.5 * std::cos(PI * t);
}

// Each parabola starts at 1 and dips; x = 0.5 lies in [B1, B2) and gives 7.5625 · (0.5 − B3)² +
// 0.75 = 0.765625.
double FlxEase::bounce(double x) {
    if (x < B1) return BOUNCE * x * x;
    if (x < B2) return BOUNCE * (x - B3) * (x - B3) + 0.75;
    if (x < B4) return BOUNCE * (x - B5) * (x - B5) + 0.9375;
    return BOUNCE * (x - B6) * (x - B6) + 0.984375;
}
double FlxEase::bounceIn(double t) {
    return 1 - bounce(1 - t);
}
double FlxEase::bounceOut(double t) {
    return bounce(t);
}
double FlxEase::bounceInOut(double t) {
    if (t < 0.5) return 0.5 * (1 - bounce(1 - 2 * t));
    return 0.5 * bounce(2 * t - 1) + 0.5;
}

double FlxEase::circIn(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double FlxEase::circOut(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double FlxEase::circInOut(double t) {
    if (t <= 0.5) return -0.5 * (std::sqrt(1 - 4 * (t * t)) - 1);
    const double u = 2 * t - 2;
    return 0.5 * (std::sqrt(1 - u * u) + 1);
}

// Not exactly 0 at t = 0 (2⁻¹⁰), and expoOut is 1 − 2⁻¹⁰ at t = 1.
double FlxEase::expoIn(double t) {
    return std::pow(2, 10 * (t - 1));
}
double FlxEase::expoOut(double t) {
    return 1 - std::pow(2, -10 * t);
}
double FlxEase::expoInOut(double t) {
    if (t < 0.5) return 0.5 * std::pow(2, 10 * (2 * t - 1));
    return 0.5 * (2 - std::pow(2, -10 * (2 * t - 1)));
}

double FlxEase::backIn(double t) {
    // Negative while BACK1 · t < BACK (t below about 0.63), the pull back before the rise to 1.
    return t * t * (BACK1 * t - BACK);
}
double FlxEase::backOut(double t) {
    const double u = t - 1;
    return 1 + u * u * (BACK1 * u + BACK);
}
double FlxEase::backInOut(double t) {
    const double s = t * 2;
    if (s < 1) return 0.5 * s * s * (BACK1 * s - BACK);
    const double v = s - 2;
    return 0.5 * (1 + v * v * (BACK1 * v + BACK)) + 0.5;
}

double FlxEase::elasticIn(double t) {
    const double A = ELASTIC_AMPLITUDE;
    const double P = ELASTIC_PERIOD;
    const double u = t - 1;
    // Phase shift k = P / 2π · asin(1 / A); with A = 1 and P = 0.4, asin(1) = π/2 and k = 0.1. A
    // must be at least 1 in size for asin to have a result.
    const double k = P / (2 * PI) * std::asin(1 / A);
    return -(A * std::pow(2, 10 * u) * std::sin((u - k) * (2 * PI) / P));
}
double FlxEase::elasticOut(double t) {
    const double A = ELASTIC_AMPLITUDE;
    const double P = ELASTIC_PERIOD;
    const double k = P / (2 * PI) * std::asin(1 / A);
    return A * std::pow(2, -10 * t) * std::sin((t - k) * (2 * PI) / P) + 1;
}
double FlxEase::elasticInOut(double t) {
    const double P = ELASTIC_PERIOD;
    const double d = t - 0.5;
    // Ignores ELASTIC_AMPLITUDE and fixes the phase at P / 4: at t = 0.5, d = 0 and w = −0.1 · 2π
    // / 0.4 = −π/2, so the second branch gives 0.5 · sin(−π/2) + 1 = 0.5.
    const double w = (d - P * 0.25) * (2 * PI) / P;
    if (t < 0.5) return -0.5 * std::pow(2, 10 * d) * std::sin(w);
    return 0.5 * std::pow(2, -10 * d) * std::sin(w) + 1;
}

} // namespace flixkit
