#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace pelvane {

// The local time zone, kept: read once, and again only after the system's zone changed (a watch of
// /etc/localtime and of /etc, where the link is replaced) or TZ names another one. A view that shows
// the time each second converts with it and reads no file; QDateTime::toLocalTime asks the C library,
// which looks at /etc/localtime on every call. Main thread only.
class LocalTimeZone {
public:
    // The system's zone as QTimeZone::systemTimeZone() reads it.
    static QTimeZone zone();
    // `time` in the local zone.
    static QDateTime toLocal(const QDateTime& time);
};

} // namespace pelvane
