#pragma once

#include "core/storage/StorageVolume.h"

#include <QList>

namespace pelvane {

// The volumes mounted on this computer that a user would call disks: what the storage views list.
class VolumeSource {
public:
    virtual ~VolumeSource() = default;

    // The volumes with their capacities, in the system's order; empty when nothing can be read.
    // May block for long (a network volume that does not answer): never called on the main thread,
    // and may be called from several threads at once.
    virtual QList<StorageVolume> read() = 0;
};

} // namespace pelvane
