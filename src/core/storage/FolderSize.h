#pragma once

#include <QString>

#include <optional>

namespace pelvane {

// One line of a home-folder scan: a folder, the loose files, or what was not scanned.
struct FolderSize {
    // File URL text of the folder; what identifies the line.
    QString url;
    QString name;
    // Allocated bytes; none when not scanned.
    std::optional<qint64> bytes;

    friend bool operator==(const FolderSize&, const FolderSize&) = default;
};

} // namespace pelvane
