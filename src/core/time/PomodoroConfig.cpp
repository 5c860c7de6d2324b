/*
 * Translates between a focus timer's settings and its typed configuration. The default-constructed
 * object supplies the fallbacks when reading and the values to compare against when writing, so a
 * default changed in the header takes effect in both directions. Absent keys therefore follow the
 * new default too.
 */
#include "core/time/PomodoroConfig.h"

#include "core/text/StrictInteger.h"

#include <algorithm>

namespace pelvane {

namespace {

constexpr qint64 longestPhase = 180;

// A phase length from the settings: taken from 1 to 180 minutes, never clamped.
qint64 minutes(const QMap<QString, QString>& settings, const QString& key, qint64 fallback)
{
    // A missing key gives an empty text, which is no number, so it takes the fallback just as "0"
    // or "181" does.
    const auto value = strictInteger(settings.value(key));
    return value && *value >= 1 && *value <= longestPhase ? *value : fallback;
}

// None stands for a key to remove, not for a failure.
std::optional<QString> unlessDefault(qint64 value, qint64 fallback)
{
    return value == fallback ? std::nullopt : std::optional(QString::number(value));
}

} // namespace

PomodoroConfig::PomodoroConfig(
    qint64 focus, qint64 shortBreak, qint64 longBreak, qint64 sessions, bool playsSound)
    : focus(focus)
    , shortBreak(shortBreak)
    , longBreak(longBreak)
    , sessions(sessions)
    , playsSound(playsSound)
{ }

PomodoroConfig::PomodoroConfig(const QMap<QString, QString>& settings)
{
    const PomodoroConfig defaults;
    // "0" becomes 1 and "12" becomes 8; only a text that is no number gives the default.
    sessions = std::clamp(
        strictInteger(settings.value(sessionsKey)).value_or(defaults.sessions), minSessions, maxSessions);
    focus = minutes(settings, focusKey, defaults.focus);
    shortBreak = minutes(settings, shortBreakKey, defaults.shortBreak);
    longBreak = minutes(settings, longBreakKey, defaults.longBreak);
    playsSound = settings.value(soundKey) != QLatin1String("off");
}

double PomodoroConfig::duration(PomodoroPhase phase) const
{
    switch (phase) {
    case PomodoroPhase::focus:
        return double(focus) * 60;
    case PomodoroPhase::shortBreak:
        return double(shortBreak) * 60;
    case PomodoroPhase::longBreak:
        return double(longBreak) * 60;
    }
    // Reached only by a value outside the enumeration.
    return 0;
}

QList<std::pair<QString, std::optional<QString>>> PomodoroConfig::settingValues() const
{
    // The order of this list is the order in which the settings are written.
    const PomodoroConfig defaults;
    return {
        {focusKey, unlessDefault(focus, defaults.focus)},
        {shortBreakKey, unlessDefault(shortBreak, defaults.shortBreak)},
        {longBreakKey, unlessDefault(longBreak, defaults.longBreak)},
        {sessionsKey, unlessDefault(sessions, defaults.sessions)},
        {soundKey, playsSound ? std::nullopt : std::optional(QStringLiteral("off"))},
    };
}

} // namespace pelvane
