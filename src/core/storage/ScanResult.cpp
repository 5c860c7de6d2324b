/*
 * Turns the folder sizes of a home scan into a ranked, capped list and names the folder the scan
 * leaves out.
 */
#include "core/storage/ScanResult.h"

#include "core/FileURL.h"
#include "core/Texts.h"

#include <QDir>

#include <algorithm>

namespace pelvane {

ScanResult ScanResult::make(
    QList<FolderSize> folders, qint64 looseBytes, const QString& homePath, bool hasLibrary, QDateTime date)
{
    if (looseBytes >= 1)
        folders << FolderSize {fileURL(homePath), Text::localized("Other files"), looseBytes};
    // An entry without a size ranks as 0 bytes. The cut below relies on this order to drop the
    // smallest entries.
    std::stable_sort(folders.begin(), folders.end(),
        [](const FolderSize& a, const FolderSize& b) { return a.bytes.value_or(0) > b.bytes.value_or(0); });
    if (folders.size() > maxFolders)
        folders.resize(maxFolders);
    QList<FolderSize> skipped;
    if (hasLibrary) {
        // The size stays empty, which keeps an unmeasured folder distinct from one of 0 bytes.
        skipped << FolderSize {fileURL(QDir(homePath).filePath(QStringLiteral("Library"))),
            Text::localized("Library (not scanned)"), {}};
    }
    return ScanResult {std::move(folders), std::move(skipped), std::move(date)};
}

} // namespace pelvane
