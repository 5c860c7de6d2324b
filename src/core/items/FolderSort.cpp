/*
 * Gives each stack order its localized title, looked up on every call.
 */
#include "core/items/FolderSort.h"

#include "core/Texts.h"

namespace pelvane {

QString title(FolderSort sort)
{
    switch (sort) {
    case FolderSort::name:
        return Text::localized("Name");
    case FolderSort::dateAdded:
        return Text::localized("Date Added");
    case FolderSort::dateModified:
        return Text::localized("Date Modified");
    }
    // Only a value outside the enumerators ends here.
    return {};
}

} // namespace pelvane
