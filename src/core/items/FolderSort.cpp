#include "core/items/FolderSort.h"

#include "core/Texts.h"

namespace pelvane {

QString title(FolderSort sort)
{
    switch (sort) {
    case FolderSort::name:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Name"));
    case FolderSort::dateAdded:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Date Added"));
    case FolderSort::dateModified:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Date Modified"));
    }
    return {};
}

} // namespace pelvane
