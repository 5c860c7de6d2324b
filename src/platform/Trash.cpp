/*
 * Binds the shared Trash to XdgTrash unless setShared() installed another; installing null brings
 * XdgTrash back.
 */
#include "platform/Trash.h"
#include "platform/SharedInstance.h"

#include "platform/linux/XdgTrash.h"

namespace pelvane {

Trash& Trash::shared()
{
    return SharedInstance<Trash>::get<XdgTrash>();
}

void Trash::setShared(Trash* trash)
{
    SharedInstance<Trash>::install(trash);
}

} // namespace pelvane
