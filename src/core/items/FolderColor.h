#pragma once

#include "core/RawNames.h"

#include <QString>

namespace pelvane {

// The tints a folder item can be drawn in, in the order of the colour menu.
enum class FolderColor { blue, teal, green, purple, pink, red, orange, brown, gray };

template <> struct EnumNames<FolderColor> {
    static constexpr std::array<std::pair<FolderColor, const char*>, 9> table {{
        {FolderColor::blue, "blue"},
        {FolderColor::teal, "teal"},
        {FolderColor::green, "green"},
        {FolderColor::purple, "purple"},
        {FolderColor::pink, "pink"},
        {FolderColor::red, "red"},
        {FolderColor::orange, "orange"},
        {FolderColor::brown, "brown"},
        {FolderColor::gray, "gray"},
    }};
};

// The colour's title in the current language.
QString title(FolderColor color);

} // namespace pelvane
