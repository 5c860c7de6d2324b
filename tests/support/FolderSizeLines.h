#pragma once

#include "core/storage/FolderSize.h"

#include <QStringList>

namespace pelvane {

// Scan result entries as "name bytes" lines, "-" for an entry not sized.
inline QStringList folderSizeLines(const QList<FolderSize>& folders)
{
    QStringList lines;
    for (const FolderSize& folder : folders)
        lines << folder.name + u' ' + (folder.bytes ? QString::number(*folder.bytes) : QStringLiteral("-"));
    return lines;
}

} // namespace pelvane
