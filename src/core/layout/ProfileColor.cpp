#include "core/layout/ProfileColor.h"

#include "core/Texts.h"

namespace pelvane {

QString title(ProfileColor color)
{
    switch (color) {
    case ProfileColor::red:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Red"));
    case ProfileColor::orange:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Orange"));
    case ProfileColor::yellow:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Yellow"));
    case ProfileColor::green:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Green"));
    case ProfileColor::blue:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Blue"));
    case ProfileColor::purple:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Purple"));
    case ProfileColor::gray:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Gray"));
    }
    return {};
}

} // namespace pelvane
