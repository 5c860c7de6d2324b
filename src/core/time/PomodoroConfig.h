#pragma once

#include "core/time/PomodoroPhase.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <utility>

namespace pelvane {

// A focus timer's cycle: the lengths of its phases in minutes, the focus sessions before the long
// break, and whether a sound marks the end of a phase. Read from the item's settings:
//   "focus", "shortBreak", "longBreak"  whole minutes from 1 to 180; anything else is the default
//   "sessions"                          any whole number, clamped into 1 to 8
//   "sound"                             "off" silences; any other value leaves the sound on
// A key is removed when its value is set back to the default.
struct PomodoroConfig {
    static inline const QString focusKey = QStringLiteral("focus");
    static inline const QString shortBreakKey = QStringLiteral("shortBreak");
    static inline const QString longBreakKey = QStringLiteral("longBreak");
    static inline const QString sessionsKey = QStringLiteral("sessions");
    static inline const QString soundKey = QStringLiteral("sound");

    // What the menus, the popout and the customize page offer.
    static constexpr std::array<qint64, 4> focusChoices {15, 25, 45, 60};
    static constexpr std::array<qint64, 3> shortBreakChoices {3, 5, 10};
    static constexpr std::array<qint64, 4> longBreakChoices {10, 15, 20, 30};
    static constexpr qint64 minSessions = 1;
    static constexpr qint64 maxSessions = 8;

    qint64 focus = 25;
    qint64 shortBreak = 5;
    qint64 longBreak = 15;
    qint64 sessions = 4;
    bool playsSound = true;

    PomodoroConfig() = default;
    // As given, unchecked.
    PomodoroConfig(qint64 focus, qint64 shortBreak, qint64 longBreak, qint64 sessions, bool playsSound);
    explicit PomodoroConfig(const QMap<QString, QString>& settings);

    // The phase's length in seconds.
    double duration(PomodoroPhase phase) const;

    // The five settings that store this configuration, in the order they are written: each key with
    // its value, or none where the value is the default and the key is removed.
    QList<std::pair<QString, std::optional<QString>>> settingValues() const;

    friend bool operator==(const PomodoroConfig&, const PomodoroConfig&) = default;
};

} // namespace pelvane
