#include "core/bar/MagnifiedLayout.h"

#include "core/bar/DockMetrics.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pelvane {

namespace {

struct Slot {
    double length;
    double start;
    double center;
    bool isIcon;
};

// The bar at rest, with the magnification a pointer at rest position x causes. Only icons within
// reach of x (2.5 units) grow, and the centres never decrease along the bar, so every question about
// a pointer position looks at the few entries within reach instead of the whole bar.
class RestBar {
public:
    RestBar(std::span<const double> lengths, std::span<const bool> isIcon, double unit, double maxScale)
        : m_unit(unit)
        , m_maxScale(maxScale)
        , m_reach(2.5 * unit)
    {
        m_slots.reserve(lengths.size());
        m_lengths.reserve(lengths.size());
        double start = DockMetrics::padding;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            // A negative or non-numeric length takes no room, so the centres stay in order.
            const double length = std::isfinite(lengths[i]) && lengths[i] > 0 ? lengths[i] : 0;
            m_slots.push_back({length, start, start + length / 2, i < isIcon.size() && isIcon[i]});
            m_lengths.push_back(length);
            m_longest = std::max(m_longest, length);
            if (length > 0)
                start += length + DockMetrics::spacing;
        }
    }

    double restLength() const { return DockMetrics::length(m_lengths); }

    struct Growth {
        double before = 0; // extra length before x
        double whole = 0; // extra length of the whole bar
    };

    Growth growthAt(double x) const
    {
        Growth growth;
        forEachInReach(x, [&](const Slot& slot) {
            if (!(slot.length > 0))
                return;
            const double extra = slot.length * (DockMetrics::scale(x - slot.center, m_unit, m_maxScale) - 1);
            double fraction = (x - slot.start) / slot.length;
            if (fraction <= 0)
                fraction = 0;
            else if (fraction > 1)
                fraction = 1;
            growth.before += extra * fraction;
            growth.whole += extra;
        });
        return growth;
    }

    void setScales(double x, QList<double>& scales) const
    {
        forEachInReach(x, [&](const Slot& slot) {
            scales[&slot - m_slots.data()] = DockMetrics::scale(x - slot.center, m_unit, m_maxScale);
        });
    }

    std::optional<int> hoveredIndex(double x) const
    {
        std::optional<int> best;
        double bestDistance = 0;
        const auto first = std::ranges::lower_bound(m_slots, x - maxHoverReach(), {}, &Slot::center);
        for (auto it = first; it != m_slots.end() && it->center <= x + maxHoverReach(); ++it) {
            if (!it->isIcon)
                continue;
            const double distance = std::abs(x - it->center);
            if (!(distance <= it->length / 2 + 3))
                continue;
            if (!best || distance < bestDistance) {
                best = int(it - m_slots.begin());
                bestDistance = distance;
            }
        }
        return best;
    }

private:
    template <typename Visit> void forEachInReach(double x, Visit&& visit) const
    {
        if (!(m_maxScale > 1) || !(m_reach > 0))
            return;
        const auto first = std::ranges::lower_bound(m_slots, x - m_reach, {}, &Slot::center);
        for (auto it = first; it != m_slots.end() && it->center < x + m_reach; ++it) {
            if (it->isIcon)
                visit(*it);
        }
    }

    // No icon is hovered farther from its centre than half the longest entry plus the tolerance.
    double maxHoverReach() const { return m_longest / 2 + 3; }

    std::vector<Slot> m_slots;
    std::vector<double> m_lengths;
    double m_unit;
    double m_maxScale;
    double m_reach;
    double m_longest = 0;
};

} // namespace

MagnifiedLayout MagnifiedLayout::compute(const DockDerived& derived, DockEdge edge, double maxLength,
    std::optional<double> pointer, double scrollOffset)
{
    QVarLengthArray<bool, 128> icons;
    icons.reserve(derived.entries.size());
    for (const DockEntry& entry : derived.entries)
        icons.append(entry.isIcon());
    // The lengths measured by the derivation serve as long as they were measured on this edge.
    if (derived.edge == edge && derived.restLengths.size() == derived.entries.size())
        return compute(
            derived.restLengths, icons, derived.iconSize, derived.maxScale, maxLength, pointer, scrollOffset);
    QVarLengthArray<double, 128> lengths;
    lengths.reserve(derived.entries.size());
    for (const DockEntry& entry : derived.entries)
        lengths.append(entry.restLength(edge, derived.iconSize, derived.collapsed));
    return compute(lengths, icons, derived.iconSize, derived.maxScale, maxLength, pointer, scrollOffset);
}

MagnifiedLayout MagnifiedLayout::compute(std::span<const double> lengths, std::span<const bool> isIcon,
    double unit, double maxScale, double maxLength, std::optional<double> pointer, double scrollOffset)
{
    // A size that is no usable number magnifies nothing instead of spreading NaN or infinity.
    const double u = std::isfinite(unit) && unit > 0 ? unit : 0;
    const double m = std::isfinite(maxScale) && maxScale > 1 ? maxScale : 1;
    const RestBar bar(lengths, isIcon, u, m);

    MagnifiedLayout result;
    result.scales = QList<double>(qsizetype(lengths.size()), 1.0);
    const double restLength = bar.restLength();
    result.overflows = restLength > maxLength - DockMetrics::handleLength;
    if (!pointer || !std::isfinite(*pointer) || !std::isfinite(restLength))
        return result;
    if (!std::isfinite(scrollOffset))
        scrollOffset = 0;

    double x = 0;
    double magnifiedAt = 0; // the rest position the magnification centres on
    double fraction = 0;
    if (result.overflows) {
        // The pointer measured from the start of the overflowing bar, which is maxLength long and
        // centred on the bar frame; the arrows and the handle take the rest.
        const double p = *pointer + maxLength / 2;
        const double visible = maxLength - DockMetrics::arrowLength - DockMetrics::handleLength;
        if (p < 0 || p > visible)
            return result;
        fraction = std::clamp(p / visible, 0.0, 1.0);
        if (!std::isfinite(fraction))
            fraction = 0;
        // The magnified content is moved back by the share `fraction` of the whole growth: nothing at
        // the start of the scrolling area, all of it at its end.
        const double target = p + scrollOffset;
        x = DockMetrics::restPosition(target, target, [&](double rest) {
            const auto growth = bar.growthAt(rest);
            return rest + growth.before - fraction * growth.whole;
        });
        magnifiedAt = x;
    } else {
        // The rest bar, the handle and the whole growth are centred on the bar frame, each entry
        // displaced by the growth of what lies before it. Over the handle the bar keeps the
        // magnification of its end, so the handle stands still under the pointer instead of being
        // pushed ahead of it.
        const double frame = restLength + DockMetrics::handleLength;
        x = DockMetrics::restPosition(*pointer, *pointer + frame / 2, [&](double rest) {
            const auto growth = bar.growthAt(std::min(rest, restLength));
            return rest + growth.before - (frame + growth.whole) / 2;
        });
        // Past the handle nothing is magnified; before the first entry the icons within reach
        // still are.
        if (x > frame)
            return result;
        magnifiedAt = std::min(x, restLength);
    }

    bar.setScales(magnifiedAt, result.scales);
    result.hovered = bar.hoveredIndex(x);
    if (result.overflows)
        result.shift = fraction * bar.growthAt(magnifiedAt).whole;
    return result;
}

} // namespace pelvane
