/*
 * Keeps the application-wide connection as a plain pointer that owns nothing, so it must be reset
 * before the object it points to is destroyed.
 */
#include "widgets/ai/StatusLineConnection.h"

namespace pelvane {

namespace {

StatusLineConnection* sharedConnection = nullptr;

} // namespace

StatusLineConnection* StatusLineConnection::shared()
{
    return sharedConnection;
}

void StatusLineConnection::setShared(StatusLineConnection* connection)
{
    sharedConnection = connection;
}

} // namespace pelvane
