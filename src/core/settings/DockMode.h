#pragma once

#include "core/RawNames.h"

namespace pelvane {

// Whether the Dock runs beside the system Dock or keeps it out of sight and stands in its place.
enum class DockMode { alongside, replace };

template <> struct EnumNames<DockMode> {
    static constexpr std::array<std::pair<DockMode, const char*>, 2> table {{
        {DockMode::alongside, "alongside"},
        {DockMode::replace, "replace"},
    }};
};

} // namespace pelvane
