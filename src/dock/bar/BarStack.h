#pragma once

#include <QList>

#include <span>

namespace pelvane {

// Where the slots of the bar lie along it: a stack with 10 points of padding at both ends and 6
// points between neighbours. A collapsed widget is drawn at no length with 6 points of negative
// padding after it, which cancels the spacing that follows, so its neighbours are one spacing apart
// and it takes no room at all.
struct BarStack {
    // Each slot's start along the bar, measured from the stack's start.
    QList<double> starts;
    // The whole stack, paddings included.
    double length = 0;

    // The stack of slots of these lengths along the bar (rest lengths times magnification); a
    // missing collapse mark counts as not collapsed.
    static BarStack compute(std::span<const double> lengths, std::span<const bool> collapsed);

    friend bool operator==(const BarStack&, const BarStack&) = default;
};

} // namespace pelvane
