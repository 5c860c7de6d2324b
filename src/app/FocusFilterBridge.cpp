#include "app/FocusFilterBridge.h"

namespace pelvane {

FocusFilterBridge& FocusFilterBridge::shared()
{
    // Never destroyed: the bridge lives as long as the process.
    static auto* bridge = new FocusFilterBridge;
    return *bridge;
}

void FocusFilterBridge::apply(const std::optional<QUuid>&)
{ }

} // namespace pelvane
