#include "core/items/FolderColor.h"

#include "core/Texts.h"

namespace pelvane {

QString title(FolderColor color)
{
    switch (color) {
    case FolderColor::blue:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Blue"));
    case FolderColor::teal:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Teal"));
    case FolderColor::green:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Green"));
    case FolderColor::purple:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Purple"));
    case FolderColor::pink:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Pink"));
    case FolderColor::red:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Red"));
    case FolderColor::orange:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Orange"));
    case FolderColor::brown:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Brown"));
    case FolderColor::gray:
        return localized(QT_TRANSLATE_NOOP("pelvane", "Gray"));
    }
    return {};
}

} // namespace pelvane
