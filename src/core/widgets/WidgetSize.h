#pragma once

#include "core/RawNames.h"

namespace pelvane {

// The three sizes older layouts stored in a widget's "size" setting before widgets had styles.
// They serve only to find such an item's style.
enum class WidgetSize { small, medium, large };

template <> struct EnumNames<WidgetSize> {
    static constexpr std::array<std::pair<WidgetSize, const char*>, 3> table {{
        {WidgetSize::small, "small"},
        {WidgetSize::medium, "medium"},
        {WidgetSize::large, "large"},
    }};
};

} // namespace pelvane
