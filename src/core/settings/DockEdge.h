#pragma once

#include "core/RawNames.h"

#include <QString>

namespace pelvane {

// The screen edge the bar lives on. There is no top edge.
enum class DockEdge { left, bottom, right };

template <> struct EnumNames<DockEdge> {
    static constexpr std::array<std::pair<DockEdge, const char*>, 3> table {{
        {DockEdge::left, "left"},
        {DockEdge::bottom, "bottom"},
        {DockEdge::right, "right"},
    }};
};

// True when the bar runs along the edge as a row (bottom); left and right make a column.
constexpr bool isHorizontal(DockEdge edge)
{
    return edge == DockEdge::bottom;
}

// The edge's title in the current language.
QString title(DockEdge edge);

} // namespace pelvane
