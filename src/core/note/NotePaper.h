#pragma once

#include "core/RawNames.h"

#include <QString>

#include <optional>

namespace pelvane {

// The paper a note is drawn on, stored by name under the note's "color" option, in the order of
// its colour menu.
enum class NotePaper { yellow, orange, pink, blue, green, white, black, clear };

template <> struct EnumNames<NotePaper> {
    static constexpr std::array<std::pair<NotePaper, const char*>, 8> table {{
        {NotePaper::yellow, "yellow"},
        {NotePaper::orange, "orange"},
        {NotePaper::pink, "pink"},
        {NotePaper::blue, "blue"},
        {NotePaper::green, "green"},
        {NotePaper::white, "white"},
        {NotePaper::black, "black"},
        {NotePaper::clear, "clear"},
    }};
};

// The paper's name in the current language ("Translucent" for clear).
QString title(NotePaper paper);

// The paper a stored "color" names; yellow when there is none or it names no paper (the stored
// text is left as it is).
NotePaper notePaper(const std::optional<QString>& stored);

} // namespace pelvane
