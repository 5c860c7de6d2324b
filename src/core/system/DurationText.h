#pragma once

#include <QLocale>
#include <QString>

#include <chrono>

namespace pelvane {

// A span of time in abbreviated days, hours and minutes: "3 d, 4 hr", "12 min". At most
// `maxUnits` units, the largest first; units that are zero are left out and what the last unit
// leaves over is cut off, never rounded up. Less than a minute reads "0 min".
class DurationText {
public:
    DurationText() = delete;

    static QString text(std::chrono::seconds span, int maxUnits, const QLocale& locale = QLocale());
    // The same in hours and minutes only, every unit that is not zero: "26 hr, 5 min".
    static QString hoursAndMinutes(std::chrono::seconds span, const QLocale& locale = QLocale());

private:
    static QString text(std::chrono::seconds span, int maxUnits, bool withDays, const QLocale& locale);
};

} // namespace pelvane
