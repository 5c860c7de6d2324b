#pragma once

#include <QString>

namespace pelvane {

// A countdown's time left as the timers show it, "4:59": the seconds rounded up to whole seconds
// (so a fresh 5-minute timer reads 5:00 for its whole first second and 0.3 s left read 0:01), the
// minutes without a limit or leading zero ("90:00"), the seconds in two digits. Below zero is 0:00.
QString minutesSeconds(double seconds);

} // namespace pelvane
