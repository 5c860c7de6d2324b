#include "platform/Trash.h"

#include "platform/linux/XdgTrash.h"

namespace pelvane {

namespace {
Trash* installed = nullptr;
}

Trash& Trash::shared()
{
    static XdgTrash platformTrash;
    return installed ? *installed : platformTrash;
}

void Trash::setShared(Trash* trash)
{
    installed = trash;
}

} // namespace pelvane
