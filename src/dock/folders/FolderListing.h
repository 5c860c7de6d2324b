#pragma once

#include "core/items/FolderSort.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>

#include <functional>
#include <optional>

namespace pelvane {

// The entries of one folder as a stack shows them: not hidden, in the item's order. Pure apart from
// the file system it reads; safe to call from any thread.
struct FolderListing {
    // The date an entry is sorted by; none when it has none (or it cannot be read).
    using DateReader = std::function<std::optional<QDateTime>(const QFileInfo& entry, FolderSort sort)>;

    // The absolute paths of the entries of `folder`: hidden ones (names starting with a dot) left
    // out; by name in the locale's order (case-insensitive, digits by value), or newest first by the
    // date `dates` reads (fileDate() by default), undated entries last. Entries that compare equal
    // keep the file system's listing order. A missing or unreadable folder, or a file, gives none.
    static QStringList contents(const QString& folder, FolderSort sort, const DateReader& dates = {});

    // Date added: Linux keeps no such date, so the entry's birth time stands in (none where the
    // file system does not record it). Date modified: the last change of its contents.
    static std::optional<QDateTime> fileDate(const QFileInfo& entry, FolderSort sort);
};

} // namespace pelvane
