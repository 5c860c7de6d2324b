#pragma once

#include "core/RawNames.h"

#include <QString>

namespace pelvane {

// The background of the bar, the popouts and the previews.
enum class DockMaterial { glass, blur };

template <> struct EnumNames<DockMaterial> {
    static constexpr std::array<std::pair<DockMaterial, const char*>, 2> table {{
        {DockMaterial::glass, "glass"},
        {DockMaterial::blur, "blur"},
    }};
};

// The material's title in the current language; "Liquid Glass" is a name and stays as it is.
QString title(DockMaterial material);

} // namespace pelvane
