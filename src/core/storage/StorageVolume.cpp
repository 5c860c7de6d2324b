/*
 * Rates how full a volume is and puts volumes in display order.
 */
#include "core/storage/StorageVolume.h"

#include "core/text/StandardOrder.h"

#include <algorithm>

namespace pelvane {

LoadLevel StorageVolume::level() const
{
    if (total <= 0)
        return LoadLevel::normal;
    // With 25 of 100 bytes available this is 0.75, elevated. More available than total gives a
    // negative share, which the clamp lifts to 0.
    const double used = double(total - available) / double(total);
    return loadLevel(std::clamp(used, 0.0, 1.0));
}

void sortForDisplay(QList<StorageVolume>& volumes)
{
    std::stable_sort(volumes.begin(), volumes.end(), [](const StorageVolume& a, const StorageVolume& b) {
        if (a.isBoot != b.isBoot)
            return a.isBoot;
        if (a.isInternal != b.isInternal)
            return a.isInternal;
        return standardCompare(a.name, b.name) < 0;
    });
}

} // namespace pelvane
