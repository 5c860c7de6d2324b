/*
 * Evaluates a damped spring in closed form and drives Qt animations with it. Stiffness and damping
 * come from the two tuning numbers, value solves the motion at a given time, and settlingDuration
 * finds when it may end. SpringAnimation takes its length from that time and turns Qt's progress
 * back into seconds for value.
 */
#include "widgets/kit/Spring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelvane {

namespace {

constexpr double maximumSettlingSeconds = 10.0;

} // namespace

double Spring::stiffness() const
{
    const double omega = 2 * std::numbers::pi / response;
    return omega * omega;
}

double Spring::damping() const
{
    return 4 * std::numbers::pi * dampingFraction / response;
}

double Spring::value(double seconds) const
{
    if (seconds <= 0)
        return 0;
    // x'' + c x' + k x = k (unit mass, pulled towards 1), x(0) = 0, x'(0) = 0.
    const double omega = std::sqrt(stiffness());
    // This recovers dampingFraction, which picks the solution: oscillating below 1, critical at 1,
    // two decaying exponentials above.
    const double zeta = damping() / (2 * omega);
    const double t = seconds;
    if (zeta < 1) {
        const double omegaD = omega * std::sqrt(1 - zeta * zeta);
        const double decay = std::exp(-zeta * omega * t);
        return 1 - decay * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
    }
    if (zeta == 1)
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double root = std::sqrt(zeta * zeta - 1);
    const double r1 = -omega * (zeta - root);
    const double r2 = -omega * (zeta + root);
    return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

double Spring::settlingDuration(double tolerance) const
{
    const double omega = std::sqrt(stiffness());
    const double zeta = damping() / (2 * omega);
    // Without damping or frequency the motion never settles, and the divisions below would fail.
    if (!(zeta > 0) || !(omega > 0))
        return maximumSettlingSeconds;
    // For contentSpring (0.5, 0.85) the envelope reaches 0.001 after about 0.707 s.
    if (zeta < 1) {
        // The distance to 1 never exceeds the decaying envelope e^(-ζωt) / √(1 - ζ²).
        const double t = std::log(1 / (tolerance * std::sqrt(1 - zeta * zeta))) / (zeta * omega);
        return std::clamp(t, 0.0, maximumSettlingSeconds);
    }
    // Critically and over-damped springs approach 1 without crossing it: find the crossing of the
    // tolerance by stepping, then halving.
    double lo = 0;
    double hi = 1.0 / 60;
    while (1 - value(hi) > tolerance) {
        lo = hi;
        hi *= 2;
        if (hi > maximumSettlingSeconds)
            return maximumSettlingSeconds;
    }
    // hi stays on the side already within the tolerance, so the time returned meets it.
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (1 - value(mid) > tolerance ? lo : hi) = mid;
    }
    return hi;
}

SpringAnimation::SpringAnimation(Spring spring, QObject* parent)
    : QVariantAnimation(parent)
{
    setSpring(spring);
}

void SpringAnimation::setSpring(Spring spring)
{
    m_spring = spring;
    // Rounded up to whole milliseconds so the animation does not stop before the spring has
    // settled.
    setDuration(std::max(1, static_cast<int>(std::ceil(m_spring.settlingDuration() * 1000))));
}

QVariant SpringAnimation::interpolated(const QVariant& from, const QVariant& to, qreal progress) const
{
    // At the settling time the spring may still be a thousandth off, so the end value is returned
    // itself.
    if (progress >= 1)
        return to;
    const double seconds = progress * duration() / 1000.0;
    return QVariantAnimation::interpolated(from, to, m_spring.value(seconds));
}

} // namespace pelvane
