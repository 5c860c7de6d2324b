#pragma once

#include <QLocale>
#include <QString>
#include <QTime>

namespace pelvane {

// The hour-and-minute format of clock-like widgets: a QLocale time pattern, and whether the am/pm
// marker is shown. Without the marker a 12-hour clock stays a 12-hour clock (Qt alone would turn a
// pattern without its marker into a 24-hour one), so texts are made through format().
struct TimeFormat {
    QString pattern;
    bool showsDayPeriod = true;

    QString format(QTime time, const QLocale& locale = QLocale()) const;

    // The locale's short time pattern with hours and minutes only: some locales' short pattern
    // carries seconds (the C locale's "HH:mm:ss"), and a clock shows them only when asked to. The
    // user's region decides between 12 and 24 hours: where the locale counts the other way (German
    // texts in the United States), the region's pattern is taken.
    static QString hourMinutePattern(const QLocale& locale = QLocale());

    // The same format with the seconds after the minutes, joined as the hour joins the minutes
    // (":" where that is quoted text or nothing): "h:mm AP" gives "h:mm:ss AP", "H.mm" "H.mm.ss".
    TimeFormat withSeconds() const;

    friend bool operator==(const TimeFormat&, const TimeFormat&) = default;
};

} // namespace pelvane
