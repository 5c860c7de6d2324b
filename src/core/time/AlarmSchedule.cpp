#include "core/time/AlarmSchedule.h"

#include "core/Texts.h"
#include "core/text/SpacesAndTabs.h"
#include "core/text/StrictInteger.h"

#include <QStringList>

#include <algorithm>

namespace pelvane {

namespace {

// How far apart the local dates searched for a ring lie at most: a week, and a day on each side
// for zones whose clock changes cross midnight.
constexpr int searchDays = 9;

// Qt::UTC rather than QTimeZone::utc(), which makes a new zone object on every call.
QDateTime utcSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// The instant a local date and time stands for in `zone`. The clock changes are resolved here from
// the zone's own offsets and transitions, not by Qt's date arithmetic, whose handling of them
// differs between versions: a time the clock passes twice stands for its first occurrence, and a
// time the clock skips stands for the instant of the change, the first time that exists after it.
QDateTime resolveLocal(QDate date, QTime time, const QTimeZone& zone)
{
    const qint64 naive = QDateTime(date, time, Qt::UTC).toSecsSinceEpoch();
    // No zone is more than 14 hours off UTC, so every instant showing this local time lies within
    // that of `naive`; the offsets in force there are those on either side of at most one change.
    constexpr qint64 reach = 15 * 3600;
    QList<int> offsets;
    for (const qint64 probe : {naive - reach, naive, naive + reach}) {
        const int offset = zone.offsetFromUtc(utcSeconds(probe));
        if (!offsets.contains(offset))
            offsets << offset;
    }
    std::optional<qint64> first;
    for (const int offset : offsets) {
        const qint64 candidate = naive - offset;
        if (zone.offsetFromUtc(utcSeconds(candidate)) == offset)
            first = first ? std::min(*first, candidate) : candidate;
    }
    if (first)
        return utcSeconds(*first);

    // Skipped: the change lies between the instant read with the larger offset and the one read
    // with the smaller.
    const auto [smallest, largest] = std::minmax_element(offsets.cbegin(), offsets.cend());
    const qint64 earliest = naive - *largest;
    const qint64 latest = naive - *smallest;
    const auto change = zone.nextTransition(utcSeconds(earliest)).atUtc;
    if (change.isValid() && change.toSecsSinceEpoch() <= latest)
        return change.toUTC();
    return utcSeconds(latest);
}

} // namespace

AlarmSchedule::AlarmSchedule(int hour, int minute, QSet<int> weekdays, bool isEnabled)
    : hour(std::clamp(hour, 0, 23))
    , minute(std::clamp(minute, 0, 59))
    , weekdays(std::move(weekdays))
    , isEnabled(isEnabled)
{
    this->weekdays.removeIf([](int day) { return day < 1 || day > 7; });
}

AlarmSchedule::AlarmSchedule(const QMap<QString, QString>& settings)
{
    if (const auto time = parseTime(settings.value(timeKey))) {
        hour = time->first;
        minute = time->second;
    }
    if (const auto days = settings.constFind(daysKey); days != settings.cend())
        weekdays = parseDays(*days);
    isEnabled = settings.value(enabledKey) == QLatin1String("1");
}

std::optional<std::pair<int, int>> AlarmSchedule::parseTime(QStringView text)
{
    const auto pieces = text.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const auto hour = strictInteger(pieces[0]);
    const auto minute = strictInteger(pieces[1]);
    if (!hour || !minute || *hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
        return std::nullopt;
    return std::pair {int(*hour), int(*minute)};
}

QSet<int> AlarmSchedule::parseDays(QStringView text)
{
    QSet<int> days;
    for (const QStringView piece : text.split(u',', Qt::SkipEmptyParts)) {
        if (const auto day = strictInteger(trimmedSpacesAndTabs(piece)); day && *day >= 1 && *day <= 7)
            days.insert(int(*day));
    }
    return days;
}

QString AlarmSchedule::timeSetting() const
{
    return QString::asprintf("%02d:%02d", hour, minute);
}

QString AlarmSchedule::daysSetting() const
{
    QList<int> sorted(weekdays.cbegin(), weekdays.cend());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (const int day : sorted)
        texts << QString::number(day);
    return texts.join(u',');
}

std::optional<QDateTime> AlarmSchedule::nextFire(const QDateTime& date, const Calendar& calendar) const
{
    if (!isEnabled)
        return std::nullopt;
    // A date in local time asks the C library for its offset at every comparison; once is enough.
    const QDateTime after = date.toUTC();
    const QTime time(hour, minute);
    // The instants of consecutive days' times increase, so the first one after `after` is the
    // earliest of every weekday's.
    QDate day = calendar.date(after).addDays(-1);
    for (int i = 0; i < searchDays; ++i, day = day.addDays(1)) {
        if (isRepeating() && !weekdays.contains(Calendar::weekday(Qt::DayOfWeek(day.dayOfWeek()))))
            continue;
        if (QDateTime fire = resolveLocal(day, time, calendar.timeZone); fire > after)
            return fire;
    }
    return std::nullopt;
}

std::optional<QString> AlarmSchedule::daysText(const Calendar& calendar) const
{
    if (weekdays.isEmpty())
        return std::nullopt;
    if (weekdays.size() == 7)
        return Text::localized("Every day");
    if (weekdays == QSet<int> {2, 3, 4, 5, 6})
        return Text::localized("Weekdays");
    if (weekdays == QSet<int> {1, 7})
        return Text::localized("Weekends");
    QStringList names;
    for (const int day : orderedWeekdays(calendar)) {
        if (weekdays.contains(day))
            names << calendar.shortWeekdaySymbol(day);
    }
    return names.join(QStringLiteral(", "));
}

QString AlarmSchedule::relativeDay(
    const QDateTime& date, const QDateTime& reference, const Calendar& calendar)
{
    const QDate day = calendar.date(date);
    const QDate referenceDay = calendar.date(reference);
    const qint64 days = day.isValid() && referenceDay.isValid() ? referenceDay.daysTo(day) : 0;
    if (days <= 0)
        return Text::localized("Today");
    if (days == 1)
        return Text::localized("Tomorrow");
    return calendar.shortWeekdaySymbol(Calendar::weekday(Qt::DayOfWeek(day.dayOfWeek())));
}

std::array<int, 7> AlarmSchedule::orderedWeekdays(const Calendar& calendar)
{
    std::array<int, 7> days {};
    for (int i = 0; i < 7; ++i)
        days[i] = (calendar.firstWeekday - 1 + i) % 7 + 1;
    return days;
}

} // namespace pelvane
