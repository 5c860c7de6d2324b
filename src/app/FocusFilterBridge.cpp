#include "app/FocusFilterBridge.h"

namespace pelvane {

void FocusFilterBridge::apply(const std::optional<QUuid>&)
{ }

} // namespace pelvane
