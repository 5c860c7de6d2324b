#pragma once

#include "core/system/LoadLevel.h"

#include <QList>
#include <QString>

namespace pelvane {

// One mounted volume as the storage views show it.
struct StorageVolume {
    // File URL text of the mount point; what identifies the volume.
    QString url;
    // The volume's label, else the mount point's last component ("/" for the root).
    QString name;
    // Bytes; at least 1 for a listed volume.
    qint64 total = 0;
    // Bytes an ordinary user can still write; 0 when unknown.
    qint64 available = 0;
    // Mounted at "/".
    bool isBoot = false;
    // A fixed disk of this computer; false when unknown.
    bool isInternal = false;

    // How full it is: normal when the total is unknown or more is available than the total.
    LoadLevel level() const;

    friend bool operator==(const StorageVolume&, const StorageVolume&) = default;
};

// Display order: the boot volume, then internal ones, then by name in a file manager's order;
// volumes equal on all three keep their order.
void sortForDisplay(QList<StorageVolume>& volumes);

} // namespace pelvane
