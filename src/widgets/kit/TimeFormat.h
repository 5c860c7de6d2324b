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

    friend bool operator==(const TimeFormat&, const TimeFormat&) = default;
};

} // namespace pelvane
