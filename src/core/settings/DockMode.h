#pragma once

#include "core/RawNames.h"

#include <QString>

namespace pelvane {

// Whether the Dock runs beside the system Dock or keeps it out of sight and stands in its place.
enum class DockMode { alongside, replace };

template <> struct EnumNames<DockMode> {
    static constexpr std::array<std::pair<DockMode, const char*>, 2> table {{
        {DockMode::alongside, "alongside"},
        {DockMode::replace, "replace"},
    }};
};

// The mode's title in the current language.
QString title(DockMode mode);

} // namespace pelvane
