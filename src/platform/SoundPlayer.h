#pragma once

#include <QString>

namespace pelvane {

// The system's named sounds ("Sosumi", "Glass"): whether one exists, playing it once without
// waiting, and stopping it. A sound that cannot be played stays silent; nothing is reported back.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Whether a sound of this name is there to be played.
    virtual bool exists(const QString& name) const = 0;
    // Plays the sound once from its start and returns at once; an unknown name plays nothing.
    virtual void play(const QString& name) = 0;
    // Stops the sound where it is playing; nothing when it is not.
    virtual void stop(const QString& name) = 0;

    // The application's player; the platform's own until a test or the application installs another.
    static SoundPlayer& shared();
    // Installs `player` as the shared one (none restores the platform's); the caller keeps it alive.
    static void setShared(SoundPlayer* player);
};

} // namespace pelvane
