#include "core/layout/ProfileColor.h"

#include "core/Texts.h"

namespace pelvane {

QString title(ProfileColor color)
{
    switch (color) {
    case ProfileColor::red:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Red"));
    case ProfileColor::orange:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Orange"));
    case ProfileColor::yellow:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Yellow"));
    case ProfileColor::green:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Green"));
    case ProfileColor::blue:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Blue"));
    case ProfileColor::purple:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Purple"));
    case ProfileColor::gray:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Gray"));
    }
    return {};
}

} // namespace pelvane
