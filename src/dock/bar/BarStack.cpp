/*
 * Lays out the slots in one pass with a running position. Without slots the length is just the two
 * paddings.
 */
#include "dock/bar/BarStack.h"

#include "core/bar/DockMetrics.h"

namespace pelvane {

BarStack BarStack::compute(std::span<const double> lengths, std::span<const bool> collapsed)
{
    BarStack stack;
    stack.starts.reserve(qsizetype(lengths.size()));
    double position = DockMetrics::padding;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0)
            position += DockMetrics::spacing;
        stack.starts.append(position);
        position += lengths[i];
        // Lengths 40, 0 (collapsed) and 40 start at 10, 56 and 56, and the stack is 106 long.
        if (i < collapsed.size() && collapsed[i])
            position -= DockMetrics::spacing;
    }
    stack.length = position + DockMetrics::padding;
    return stack;
}

} // namespace pelvane
