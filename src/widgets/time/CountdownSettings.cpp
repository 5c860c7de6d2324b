/*
 * Reads the countdown's settings and turns the time left into text. Both text forms start from
 * minutesLeft(), so they round alike and switch to "Now" at the same instant.
 */
#include "widgets/time/CountdownSettings.h"

#include "core/Texts.h"
#include "core/time/IsoInstant.h"

namespace pelvane {

namespace {

// Whole minutes left, rounded up; none once the target is reached.
std::optional<qint64> minutesLeft(const QDateTime& now, const QDateTime& target)
{
    const qint64 milliseconds = now.msecsTo(target);
    if (milliseconds <= 0)
        return std::nullopt;
    // Adding one less than a minute rounds up: 1 ms gives 1, 60,000 ms still gives 1, and 60,001
    // ms gives 2.
    return (milliseconds + 59'999) / 60'000;
}

QString number(qint64 value)
{
    return QString::number(value);
}

} // namespace

std::optional<QDateTime> CountdownSettings::target(const WidgetContext& context)
{
    const auto text = context.setting(targetKey);
    return text ? IsoInstant::parse(*text) : std::nullopt;
}

QString CountdownSettings::title(const WidgetContext& context)
{
    const auto title = context.setting(titleKey);
    return title && !title->isEmpty() ? *title : Text::localized("Countdown");
}

QString CountdownSettings::remainingText(const QDateTime& now, const QDateTime& target)
{
    const auto minutes = minutesLeft(now, target);
    if (!minutes)
        return Text::localized("Now");
    const qint64 m = *minutes;
    const qint64 days = m / 1440;
    // The whole hours less those already counted as days: 3,075 minutes are 2 days and 51 - 48 = 3
    // hours, and the last 15 minutes are dropped.
    const qint64 hours = m / 60 - days * 24;
    if (m < 60)
        return Text::localized("%lldm", {number(m)});
    if (m < 1440)
        return Text::localized("%lldh %lldm", {number(hours), number(m % 60)});
    return Text::localized("%lldd %lldh", {number(days), number(hours)});
}

CountdownSettings::Parts CountdownSettings::remainingParts(const QDateTime& now, const QDateTime& target)
{
    // The limits of 60 and 1,440 minutes match those in remainingText(); change them together, or
    // the two forms will disagree.
    const auto minutes = minutesLeft(now, target);
    if (!minutes)
        return Parts {Text::localized("Now"), std::nullopt};
    const qint64 m = *minutes;
    const qint64 days = m / 1440;
    const qint64 hours = m / 60 - days * 24;
    if (m < 60)
        return Parts {Text::localized("%lldm", {number(m)}), std::nullopt};
    if (m < 1440)
        return Parts {Text::localized("%lldh", {number(hours)}), Text::localized("%lldm", {number(m % 60)})};
    return Parts {Text::localized("%lldd", {number(days)}), Text::localized("%lldh", {number(hours)})};
}

} // namespace pelvane
