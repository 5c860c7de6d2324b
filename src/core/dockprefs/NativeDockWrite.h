#pragma once

namespace pelvane {

// What writing the system Dock's auto-hide settings does besides writing its preferences: switch
// its auto-hide live, or restart it so that it reads a new reveal delay (which it reads only as it
// starts).
struct NativeDockWrite {
    // The state the decision is made in.
    struct Situation {
        bool autoHide = false; // the auto-hide being written
        bool wantsDelay = false; // the delay being written is the replace delay
        bool dockRunning = false;
        bool delayActive = false; // the running Dock was started with the replace delay
        bool canToggle = false; // its auto-hide can be switched live
        bool wrote = false; // the preferences changed on disk
        bool restartPending = false; // a restart was asked for and its new Dock not seen yet

        friend bool operator==(const Situation&, const Situation&) = default;
    };

    bool toggle = false; // switch the running Dock's auto-hide live
    bool restart = false;

    friend bool operator==(const NativeDockWrite&, const NativeDockWrite&) = default;

    // A restart brings the replace delay in unless the running Dock carries it, and takes it out when
    // the running Dock carries it while auto-hide stays on; else the live switch does, or, where
    // there is none, a restart, but only when the preferences changed. With no Dock running nothing
    // is restarted (a Dock that starts later reads the preferences anyway), and a restart whose new
    // Dock has not come yet is not asked for again.
    static NativeDockWrite plan(const Situation& situation);
};

} // namespace pelvane
