#pragma once

namespace pelvane {

// Lets the Dock change the pointer's shape (the resize cursors of its grips) while another
// application is active. Called once at launch.
struct BackgroundCursor {
    // Nothing to switch on under X11: a window sets the pointer shape over itself whether or not
    // its application is active.
    static void enable() { }
};

} // namespace pelvane
