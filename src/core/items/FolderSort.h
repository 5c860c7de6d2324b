#pragma once

#include "core/RawNames.h"

#include <QString>

namespace pelvane {

// The order of the files in a folder's stack, in the order of the sort menu.
enum class FolderSort {
    // By file name.
    name,
    // By the date the file was added to the folder.
    dateAdded,
    // By the date the file's contents last changed.
    dateModified,
};

template <> struct EnumNames<FolderSort> {
    static constexpr std::array<std::pair<FolderSort, const char*>, 3> table {{
        {FolderSort::name, "name"},
        {FolderSort::dateAdded, "dateAdded"},
        {FolderSort::dateModified, "dateModified"},
    }};
};

// The order's title in the current language.
QString title(FolderSort sort);

} // namespace pelvane
