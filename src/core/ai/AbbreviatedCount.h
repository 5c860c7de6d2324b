#pragma once

#include <QString>

namespace pelvane {

// A count for narrow places: plain digits below 1000, else thousands, millions or billions with
// "K", "M" or "B" and at most one fraction digit while below 10 of the unit ("1.2K", "34M",
// "1000K"). Rounds half to even on the shortest decimal form of the quotient.
QString abbreviatedCount(qint64 value);

} // namespace pelvane
