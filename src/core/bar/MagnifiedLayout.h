#pragma once

#include "core/bar/DockDerived.h"
#include "core/settings/DockEdge.h"

#include <QList>

#include <optional>
#include <span>

namespace pelvane {

// How the bar is drawn at this moment: each entry's magnification around the pointer, the icon under
// it, and how far an overflowing bar's magnified content is moved back toward its start. Lengths are
// points along the bar.
struct MagnifiedLayout {
    // One factor per entry; only icons get one above 1.
    QList<double> scales;
    // Index of the icon under the pointer.
    std::optional<int> hovered;
    // Points by which an overflowing bar's magnified content is moved back; 0 when it fits.
    double shift = 0;
    // The bar's rest length exceeds the room it may take, so the bar scrolls.
    bool overflows = false;

    // The layout of the bar contents on that edge: their rest lengths at the fitted icon size, the
    // icons among them and the magnification they allow.
    static MagnifiedLayout compute(const DockDerived& derived, DockEdge edge, double maxLength,
        std::optional<double> pointer, double scrollOffset);

    // The layout of a bar whose entries have these rest lengths and icon marks, drawn with `unit` and
    // magnified up to `maxScale`. `maxLength` is the longest the bar may be (handle included, +infinity
    // before the screen is known); `pointer` is the pointer's offset along the bar from the centre of
    // the bar's frame, none when it is off the bar; `scrollOffset` is the scroll position of an
    // overflowing bar. Sizes that are not finite numbers magnify nothing rather than spread NaN.
    static MagnifiedLayout compute(std::span<const double> lengths, std::span<const bool> isIcon, double unit,
        double maxScale, double maxLength, std::optional<double> pointer, double scrollOffset);

    friend bool operator==(const MagnifiedLayout&, const MagnifiedLayout&) = default;
};

} // namespace pelvane
