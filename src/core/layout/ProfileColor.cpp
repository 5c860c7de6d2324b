/*
 * Gives the translated name of a colour tag, for display; the stored form uses the raw names
 * instead.
 */
#include "core/layout/ProfileColor.h"

#include "core/Texts.h"

namespace pelvane {

QString title(ProfileColor color)
{
    switch (color) {
    case ProfileColor::red:
        return Text::localized("Red");
    case ProfileColor::orange:
        return Text::localized("Orange");
    case ProfileColor::yellow:
        return Text::localized("Yellow");
    case ProfileColor::green:
        return Text::localized("Green");
    case ProfileColor::blue:
        return Text::localized("Blue");
    case ProfileColor::purple:
        return Text::localized("Purple");
    case ProfileColor::gray:
        return Text::localized("Gray");
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return {};
}

} // namespace pelvane
