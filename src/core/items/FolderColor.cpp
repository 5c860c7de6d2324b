#include "core/items/FolderColor.h"

#include "core/Texts.h"

namespace pelvane {

QString title(FolderColor color)
{
    switch (color) {
    case FolderColor::blue:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Blue"));
    case FolderColor::teal:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Teal"));
    case FolderColor::green:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Green"));
    case FolderColor::purple:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Purple"));
    case FolderColor::pink:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Pink"));
    case FolderColor::red:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Red"));
    case FolderColor::orange:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Orange"));
    case FolderColor::brown:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Brown"));
    case FolderColor::gray:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Gray"));
    }
    return {};
}

} // namespace pelvane
