/*
 * Gives callers without a player one shared object whose methods do nothing, so they can call it
 * without a null check.
 */
#include "platform/SoundPlayer.h"

namespace pelvane {

namespace {

class SilentSoundPlayer final : public SoundPlayer {
public:
    bool exists(const QString&) const override { return false; }
    void play(const QString&) override { }
    void stop(const QString&) override { }
};

} // namespace

SoundPlayer& SoundPlayer::silent()
{
    static SilentSoundPlayer player;
    return player;
}

} // namespace pelvane
