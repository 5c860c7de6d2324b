#pragma once

#include <QLocale>
#include <QString>

namespace pelvane {

// Seconds as a clock text: whole seconds truncated, m:ss below an hour, h:mm:ss from it, in the
// locale's digits. NaN and negatives show 0:00; what no whole number of seconds holds is held at the
// largest.
QString formatPlaybackTime(double seconds, const QLocale& locale = QLocale());

} // namespace pelvane
