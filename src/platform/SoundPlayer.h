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

    // A player that knows no sound and plays nothing, for whoever was given none.
    static SoundPlayer& silent();
};

} // namespace pelvane
