#pragma once

#include "core/RawNames.h"

#include <QLatin1String>
#include <QString>

namespace pelvane {

// How wide a spacer item is.
enum class SpacerSize { regular, small };

template <> struct EnumNames<SpacerSize> {
    static constexpr std::array<std::pair<SpacerSize, const char*>, 2> table {{
        {SpacerSize::regular, "regular"},
        {SpacerSize::small, "small"},
    }};
};

// The item setting that holds a spacer's size ("small"; absent means regular).
inline constexpr QLatin1String spacerSizeSettingsKey {"size"};

// The size's title in the current language.
QString title(SpacerSize size);

} // namespace pelvane
