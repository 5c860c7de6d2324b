#pragma once

namespace pelvane {

// How long a test waits for what comes by itself (a reply from a loopback server, a worker thread, a
// window manager, the X server): long enough for a machine busy with other builds. The condition,
// not this bound, ends a wait that succeeds, so a passing test takes no longer for it.
inline constexpr int patienceMs = 30'000;

} // namespace pelvane
