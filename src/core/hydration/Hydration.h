#pragma once

#include "core/hydration/VolumeUnit.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <array>
#include <optional>

namespace pelvane {

// The rules of the hydration widget: glasses drunk today against a daily goal, an even schedule
// between 09:00 and 19:00, a short history of past days and the volume texts. Nothing here reads
// the clock or the settings: every rule takes the moment, the time zone and the locale it needs.
//
// Days are keyed by their Gregorian date: Linux has no setting for another calendar system.
namespace Hydration {

inline constexpr qint64 defaultGoal = 8;
inline constexpr std::array<qint64, 4> goalChoices {6, 8, 10, 12};
// Hours between reminders; 0 is off.
inline constexpr std::array<qint64, 4> reminderChoices {0, 1, 2, 3};
// Millilitres.
inline constexpr std::array<qint64, 6> glassSizes {150, 200, 250, 300, 330, 500};
inline constexpr qint64 defaultGlass = 250;
inline constexpr int dayStartHour = 9;
inline constexpr int dayEndHour = 19;
inline constexpr qint64 historyLimit = 30;
// From 09:00:00 to 19:00:00.
inline constexpr double windowSeconds = 36000;
inline constexpr double millilitresPerOunce = 29.5735;

// Glasses drunk by day key.
using History = QMap<QString, qint64>;

struct Day {
    QString day;
    QDate date;
    qint64 count = 0;

    friend bool operator==(const Day&, const Day&) = default;
};

// "2025-03-04": the day's year, month and day, the year in at least four digits.
QString dayKey(QDate date);
// The key of the local day of `moment` in `zone`.
QString dayKey(const QDateTime& moment, const QTimeZone& zone);

// The stored count when it belongs to today, at least 0; 0 for any other day or none.
qint64 count(qint64 stored, const std::optional<QString>& storedDay, const QString& today);

// The first instant of `date` whose local time in `zone` is `time`: when the clock skips that time
// the instant the skip ends, when it passes it twice the first. None when the zone has no such
// instant near the day.
std::optional<QDateTime> wallTime(QDate date, QTime time, const QTimeZone& zone);

// Glasses that should have been drunk by `moment`: the goal spread over the drinking window in
// stairs of `interval` hours counted from 09:00. 0 for a goal below 1 or an interval below 1.
qint64 expected(qint64 goal, qint64 interval, const QDateTime& moment, const QTimeZone& zone);

// Whether the reminder holds: reminders on, the goal not reached, between 09:00 and 19:00, and the
// count below the schedule.
bool isBehind(qint64 count, qint64 goal, qint64 interval, const QDateTime& moment, const QTimeZone& zone);

// "2025-03-04:6,2025-03-03:8": bad entries are skipped, a later entry of a day wins.
History parseHistory(const std::optional<QString>& text);
// The newest `limit` days, newest first.
QString encodeHistory(const History& history, qint64 limit);
// `text` with `day` holding `count` (at least 0), as `encodeHistory` writes it.
QString recording(qint64 count, const QString& day, const std::optional<QString>& text, qint64 limit);

// The `n` days ending with the local day of `end`, oldest first, with their counts (0 when absent).
QList<Day> lastDays(qint64 n, const History& history, const QDateTime& end, const QTimeZone& zone);

// Whole US fluid ounces, halves away from zero.
qint64 ounces(qint64 millilitres);
// "250 ml", "1.5 L", "8 fl oz".
QString volume(qint64 millilitres, VolumeUnit unit, const QLocale& locale);
// "0.75 / 2 L", "750 / 900 ml", "8 / 68 oz".
QString progress(qint64 drunk, qint64 goal, VolumeUnit unit, const QLocale& locale);

} // namespace Hydration

} // namespace pelvane
