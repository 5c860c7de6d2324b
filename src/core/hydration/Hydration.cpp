/*
 * Works out how many glasses are due, keeps the history text and builds the volume labels, all
 * from its arguments and without shared state. A reminder check runs from isBehind through
 * expected to wallTime, which finds the instant the local drinking day starts. A new count goes
 * through recording, which parses the stored text, sets the day and encodes it again. The texts
 * made by dayKey tie these parts together: they mark the day of a stored count, index the history
 * and label the days of lastDays.
 */
#include "core/hydration/Hydration.h"

#include "core/Texts.h"

#include "core/text/StrictInteger.h"

#include <algorithm>
#include <cmath>

namespace pelvane::Hydration {

namespace {

// A local date and time as a plain value, so wall times compare whatever their offsets.
QDateTime wall(const QDateTime& local)
{
    // QDateTime compares instants, so relabelling the local fields as UTC is what makes two wall
    // times comparable.
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QString litres(qint64 millilitres, const QLocale& locale)
{
    // Two decimals are written first and then shortened: 1500 gives "1.50" and ends as "1.5", 2000
    // gives "2.00" and ends as "2".
    QString text = locale.toString(double(millilitres) / 1000.0, 'f', 2);
    const QString point = locale.decimalPoint();
    // Zeros may go only behind a decimal point; without this test a whole number would lose
    // digits.
    if (text.lastIndexOf(point) >= 0) {
        const QString zero = locale.zeroDigit();
        while (text.endsWith(zero))
            text.chop(zero.size());
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace

QString dayKey(QDate date)
{
    // The zero padding makes text order equal date order for years 0 to 9999, which encodeHistory
    // needs to find the newest days.
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString dayKey(const QDateTime& moment, const QTimeZone& zone)
{
    return dayKey(moment.toTimeZone(zone).date());
}

qint64 count(qint64 stored, const std::optional<QString>& storedDay, const QString& today)
{
    // A count from another day reads as 0, so a new day starts without a reset being stored.
    if (!storedDay || *storedDay != today)
        return 0;
    return std::max<qint64>(stored, 0);
}

std::optional<QDateTime> wallTime(QDate date, QTime time, const QTimeZone& zone)
{
    if (!date.isValid() || !time.isValid() || !zone.isValid())
        return std::nullopt;
    // This is the wanted wall time under a UTC label, not yet an instant; the two days on each
    // side leave room for the zone's offset.
    const QDateTime wanted(date, time, Qt::UTC);
    const QTimeZone::OffsetDataList transitions = zone.transitions(wanted.addDays(-2), wanted.addDays(2));
    // These two offsets serve a day without a clock change; the transitions add those that apply
    // around one.
    QList<int> offsets {zone.offsetFromUtc(wanted.addDays(-1)), zone.offsetFromUtc(wanted.addDays(1))};
    for (const QTimeZone::OffsetData& transition : transitions)
        offsets << transition.offsetFromUtc;

    std::optional<QDateTime> first;
    for (const int offset : offsets) {
        // Local time is UTC plus the offset, so 09:00 at +7200 seconds gives 07:00 UTC. A
        // candidate counts only if converting it back yields the wanted time.
        const QDateTime instant = wanted.addSecs(-offset);
        if (wall(instant.toTimeZone(zone)) == wanted && (!first || instant < *first))
            first = instant;
    }
    if (first)
        return first->toTimeZone(zone);
    // The clock skipped the time: the skip ends at the transition that jumped over it.
    for (const QTimeZone::OffsetData& transition : transitions) {
        // If the clock jumps from 02:00 to 03:00, 02:30 lies between 01:59:59 and 03:00, and the
        // result is 03:00.
        const QDateTime before = wall(transition.atUtc.addSecs(-1).toTimeZone(zone));
        const QDateTime after = wall(transition.atUtc.toTimeZone(zone));
        if (before < wanted && wanted < after)
            return transition.atUtc.toTimeZone(zone);
    }
    return std::nullopt;
}

qint64 expected(qint64 goal, qint64 interval, const QDateTime& moment, const QTimeZone& zone)
{
    if (goal < 1 || interval < 1)
        return 0;
    const std::optional<QDateTime> start
        = wallTime(moment.toTimeZone(zone).date(), QTime(dayStartHour, 0), zone);
    if (!start)
        return 0;
    double elapsed = std::clamp(double(start->msecsTo(moment)) / 1000.0, 0.0, windowSeconds);
    const double step = double(interval) * 3600.0;
    // Only completed intervals count. With goal 8 and interval 3, 16:30 is 27000 seconds in, cut
    // to 21600, which gives 4.8 and so 4 glasses.
    elapsed = std::min(step * std::floor(elapsed / step), windowSeconds);
    const double glasses = std::floor(elapsed * double(goal) / windowSeconds);
    // Never more than the goal, also where a huge goal has no exact double.
    return glasses >= double(goal) ? goal : qint64(glasses);
}

bool isBehind(qint64 count, qint64 goal, qint64 interval, const QDateTime& moment, const QTimeZone& zone)
{
    if (interval <= 0 || count >= goal)
        return false;
    // The whole hour is compared, so 18:59 is still inside and 19:00 is not.
    const int hour = moment.toTimeZone(zone).time().hour();
    if (hour < dayStartHour || hour >= dayEndHour)
        return false;
    return count < expected(goal, interval, moment, zone);
}

History parseHistory(const std::optional<QString>& text)
{
    History history;
    if (!text)
        return history;
    for (const QString& piece : text->split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(u':', Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        const std::optional<qint64> glasses = strictInteger(parts[1]);
        if (!glasses || *glasses < 0)
            continue;
        // A key is accepted by its length of ten code points alone, so callers must not assume
        // that it parses as a date.
        if (parts[0].toUcs4().size() != 10)
            continue;
        history.insert(parts[0], *glasses);
    }
    return history;
}

QString encodeHistory(const History& history, qint64 limit)
{
    QStringList entries;
    // QMap iterates in ascending key order, so walking back from the end yields the newest day
    // first. A limit of 0 or less gives an empty text.
    for (auto it = history.constKeyValueEnd(); it != history.constKeyValueBegin();) {
        --it;
        if (entries.size() >= limit)
            break;
        entries << it->first + u':' + QString::number(it->second);
    }
    return entries.join(u',');
}

QString recording(qint64 count, const QString& day, const std::optional<QString>& text, qint64 limit)
{
    History history = parseHistory(text);
    // The day is set before encoding, so it counts towards the limit and may push out the oldest
    // entry.
    history.insert(day, std::max<qint64>(count, 0));
    return encodeHistory(history, limit);
}

QList<Day> lastDays(qint64 n, const History& history, const QDateTime& end, const QTimeZone& zone)
{
    QList<Day> days;
    if (n < 1)
        return days;
    const QDate last = end.toTimeZone(zone).date();
    // For n = 7 the offsets run from -6 to 0. Dates outside QDate's range are skipped, which can
    // make the list shorter than n.
    for (qint64 offset = -(n - 1); offset <= 0; ++offset) {
        const QDate date = last.addDays(offset);
        if (!date.isValid())
            continue;
        const QString key = dayKey(date);
        days.append(Day {key, date, history.value(key, 0)});
    }
    return days;
}

qint64 ounces(qint64 millilitres)
{
    return std::llround(double(millilitres) / millilitresPerOunce);
}

QString volume(qint64 millilitres, VolumeUnit unit, const QLocale& locale)
{
    if (unit == VolumeUnit::us)
        return QString::number(ounces(millilitres)) + u' ' + Text::localized("fl oz");
    // The amount itself picks the unit here: 999 stays "999 ml", 1000 becomes "1 L".
    if (millilitres < 1000)
        return QString::number(millilitres) + u' ' + Text::localized("ml");
    return litres(millilitres, locale) + u' ' + Text::localized("L");
}

QString progress(qint64 drunk, qint64 goal, VolumeUnit unit, const QLocale& locale)
{
    if (unit == VolumeUnit::us)
        return QString::number(ounces(drunk)) + QStringLiteral(" / ") + QString::number(ounces(goal)) + u' '
            + Text::localized("oz");
    // The goal alone picks the unit, so both numbers share it and the label does not switch units
    // as the count grows.
    if (goal >= 1000)
        return litres(drunk, locale) + QStringLiteral(" / ") + litres(goal, locale) + u' '
            + Text::localized("L");
    return QString::number(drunk) + QStringLiteral(" / ") + QString::number(goal) + u' '
        + Text::localized("ml");
}

} // namespace pelvane::Hydration
