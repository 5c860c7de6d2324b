#include "app/HotKeys.h"

namespace pelvane {

void HotKeys::registerKeys(qsizetype)
{ }

} // namespace pelvane
