#pragma once

#include "core/time/Calendar.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace pelvane {

// When one alarm rings: a time of day, the weekdays it repeats on (none: it rings once, at the next
// occurrence of its time) and its switch. Read from and written to the alarm item's settings, where
// it is stored as text:
//   "time"     "07:05" (any text that does not read gives 07:00)
//   "days"     "2,4,6", ascending, 1 = Sunday ... 7 = Saturday; removed when there are none
//   "enabled"  "1" for on; anything else is off
struct AlarmSchedule {
    static inline const QString timeKey = QStringLiteral("time");
    static inline const QString daysKey = QStringLiteral("days");
    static inline const QString enabledKey = QStringLiteral("enabled");
    static inline const QString labelKey = QStringLiteral("label");

    int hour = 7;
    int minute = 0;
    QSet<int> weekdays;
    bool isEnabled = false;

    // 07:00, no weekdays, off: what a new alarm item reads as.
    AlarmSchedule() = default;
    // Clamps the hour into 0 to 23 and the minute into 0 to 59; drops weekdays outside 1 to 7.
    AlarmSchedule(int hour, int minute, QSet<int> weekdays, bool isEnabled);
    explicit AlarmSchedule(const QMap<QString, QString>& settings);

    // "H:M" with each piece a whole decimal number (empty pieces between colons are ignored), the
    // hour 0 to 23 and the minute 0 to 59; out-of-range values are no time, not clamped.
    static std::optional<std::pair<int, int>> parseTime(QStringView text);
    // Comma-separated decimal numbers, each trimmed of spaces and tabs; pieces that do not read and
    // numbers outside 1 to 7 are left out.
    static QSet<int> parseDays(QStringView text);

    bool isRepeating() const { return !weekdays.isEmpty(); }
    QString timeSetting() const;
    // Empty when there are no weekdays (the key is then removed, not written).
    QString daysSetting() const;

    // The next time it rings strictly after `after`, in the calendar's zone; none when it is off.
    // A time that a clock change skips rings at the change; a time that occurs twice rings only at
    // its first occurrence, also when `after` lies between the two.
    std::optional<QDateTime> nextFire(const QDateTime& after, const Calendar& calendar) const;

    // "Every day", "Weekdays", "Weekends", or the short day names in the calendar's week order
    // joined by ", "; none for a one-shot alarm.
    std::optional<QString> daysText(const Calendar& calendar) const;

    // "Today" for the reference day or earlier, "Tomorrow" for the next calendar day, and the short
    // weekday name after that.
    static QString relativeDay(const QDateTime& date, const QDateTime& reference, const Calendar& calendar);

    // The seven weekday numbers starting with the calendar's first weekday.
    static std::array<int, 7> orderedWeekdays(const Calendar& calendar);

    friend bool operator==(const AlarmSchedule&, const AlarmSchedule&) = default;
};

} // namespace pelvane
