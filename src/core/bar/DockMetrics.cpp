/*
 * Turns a list of entry rest lengths into positions along the bar and into the magnification
 * around a pointer. Adding up, centring and growth all advance by an entry's length plus spacing
 * only when that length is positive, so this rule must change in all of them together. Nothing is
 * stored between calls.
 */
#include "core/bar/DockMetrics.h"

#include <algorithm>
#include <numbers>

namespace pelvane::DockMetrics {

double spacerLength(double unit, SpacerSize size)
{
    return size == SpacerSize::small ? unit * 0.25 : unit * 0.5;
}

double length(std::span<const double> lengths)
{
    int count = 0;
    double sum = 0;
    for (const double length : lengths) {
        sum += length;
        if (length > 0)
            ++count;
    }
    // Without this case the spacing term would be negative: an empty bar would measure 14 instead
    // of 20.
    if (count == 0)
        return 2 * padding;
    return sum + spacing * (count - 1) + 2 * padding;
}

QList<double> centers(std::span<const double> lengths)
{
    QList<double> result;
    result.reserve(qsizetype(lengths.size()));
    double start = padding;
    for (const double length : lengths) {
        result.append(start + length / 2);
        // An entry without length gets the start of the next one as its centre: lengths 40, 0, 40
        // give 30, 56, 76.
        if (length > 0)
            start += length + spacing;
    }
    return result;
}

std::optional<int> hoveredIndex(double pointer, std::span<const double> lengths, std::span<const bool> isIcon)
{
    const QList<double> c = centers(lengths);
    std::optional<int> best;
    double bestDistance = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i >= isIcon.size() || !isIcon[i])
            continue;
        const double distance = std::abs(pointer - c[qsizetype(i)]);
        // Written as a negation so that a distance that is not a number is skipped too.
        if (!(distance <= lengths[i] / 2 + 3))
            continue;
        if (!best || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

double fittingUnit(
    double scaledLength, double fixedLength, int count, double preferred, double minimum, double maxLength)
{
    if (!(scaledLength > 0) || !std::isfinite(maxLength))
        return preferred;
    const double fixed = fixedLength + spacing * std::max(count - 1, 0) + 2 * padding;
    const double fit = std::floor((maxLength - fixed) / scaledLength);
    return std::min(preferred, std::max(minimum, fit));
}

double scale(double distance, double unit, double maxScale)
{
    const double d = std::abs(distance);
    const double reach = 2.5 * unit;
    // The strict test also keeps a unit of 0 from dividing by zero. With unit 40 and maxScale 2, a
    // distance of 50 gives 1.5.
    if (maxScale > 1 && d < reach)
        return 1 + (maxScale - 1) * (std::cos(std::numbers::pi * d / reach) + 1) / 2;
    return 1;
}

double growth(double before, std::span<const double> lengths, std::span<const double> scales)
{
    double sum = 0;
    double start = padding;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double length = lengths[i];
        if (!(length > 0))
            continue;
        const double factor = i < scales.size() ? scales[i] : 1;
        // Share of this entry lying before the position, clamped below to 0..1. Length 40 from 10,
        // factor 1.5 and position 20 give 0.25, adding 5.
        double fraction = (before - start) / length;
        if (fraction <= 0)
            fraction = 0;
        else if (fraction > 1)
            fraction = 1;
        sum += length * (factor - 1) * fraction;
        start += length + spacing;
    }
    return sum;
}

} // namespace pelvane::DockMetrics
