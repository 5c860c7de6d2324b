/*
 * Defines the Linux side of the shared AirDrop service, with NoAirDrop as the type shared() names.
 */
#include "platform/linux/NoAirDrop.h"

#include "platform/SharedInstance.h"

namespace pelvane {

AirDropService& AirDropService::shared()
{
    return SharedInstance<AirDropService>::get<NoAirDrop>();
}

void AirDropService::install(AirDropService* service)
{
    SharedInstance<AirDropService>::install(service);
}

} // namespace pelvane
