#include "platform/SoundPlayer.h"
#include "platform/SharedInstance.h"

#include "platform/linux/CanberraSoundPlayer.h"

namespace pelvane {

SoundPlayer& SoundPlayer::shared()
{
    return SharedInstance<SoundPlayer>::get<CanberraSoundPlayer>();
}

void SoundPlayer::setShared(SoundPlayer* player)
{
    SharedInstance<SoundPlayer>::install(player);
}

} // namespace pelvane
