#include "app/HotKeys.h"

namespace pelvane {

HotKeys& HotKeys::shared()
{
    // Never destroyed: the hot keys live as long as the process.
    static auto* keys = new HotKeys;
    return *keys;
}

void HotKeys::registerKeys(qsizetype)
{ }

} // namespace pelvane
