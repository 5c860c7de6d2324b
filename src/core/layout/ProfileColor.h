#pragma once

#include "core/RawNames.h"

#include <QString>

namespace pelvane {

// The colour tag a profile may carry, in the order of the colour menu.
enum class ProfileColor { red, orange, yellow, green, blue, purple, gray };

template <> struct EnumNames<ProfileColor> {
    static constexpr std::array<std::pair<ProfileColor, const char*>, 7> table {{
        {ProfileColor::red, "red"},
        {ProfileColor::orange, "orange"},
        {ProfileColor::yellow, "yellow"},
        {ProfileColor::green, "green"},
        {ProfileColor::blue, "blue"},
        {ProfileColor::purple, "purple"},
        {ProfileColor::gray, "gray"},
    }};
};

// The colour's name in the current language.
QString title(ProfileColor color);

} // namespace pelvane
