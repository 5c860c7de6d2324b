/*
 * Maps each folder tint to a title, asking Text::localized again on every call and keeping no
 * state of its own.
 */
#include "core/items/FolderColor.h"

#include "core/Texts.h"

namespace pelvane {

QString title(FolderColor color)
{
    switch (color) {
    case FolderColor::blue:
        return Text::localized("Blue");
    case FolderColor::teal:
        return Text::localized("Teal");
    case FolderColor::green:
        return Text::localized("Green");
    case FolderColor::purple:
        return Text::localized("Purple");
    case FolderColor::pink:
        return Text::localized("Pink");
    case FolderColor::red:
        return Text::localized("Red");
    case FolderColor::orange:
        return Text::localized("Orange");
    case FolderColor::brown:
        return Text::localized("Brown");
    case FolderColor::gray:
        return Text::localized("Gray");
    }
    // Reached only by a value that is no enumerator; without a default label, compilers can warn
    // when a new tint lacks its case.
    return {};
}

} // namespace pelvane
