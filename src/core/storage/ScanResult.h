#pragma once

#include "core/storage/FolderSize.h"

#include <QDateTime>
#include <QList>

namespace pelvane {

// What a finished home-folder scan found.
struct ScanResult {
    static constexpr int maxFolders = 6;

    // The largest entries, largest first, at most `maxFolders`.
    QList<FolderSize> folders;
    // What was not scanned: the home folder's "Library", where it has one.
    QList<FolderSize> skipped;
    // When the scan finished.
    QDateTime date;

    // The result of a scan of `homePath` that sized `folders` in listing order and found
    // `looseBytes` in files at its top level: "Other files" joins the folders when it holds a byte
    // or more, the largest come first (ties keep their order), and only the first six are kept.
    // `hasLibrary`: the home folder has a top-level "Library", which the scan leaves out and names.
    static ScanResult make(QList<FolderSize> folders, qint64 looseBytes, const QString& homePath,
        bool hasLibrary, QDateTime date);

    friend bool operator==(const ScanResult&, const ScanResult&) = default;
};

} // namespace pelvane
