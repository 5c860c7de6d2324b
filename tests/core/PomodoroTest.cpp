/*
 * Checks the Pomodoro timer's configuration and the cycle that runs on it. The configuration is
 * read from text settings, with fallbacks for bad values, and written back as the differences from
 * its defaults. The cycle is a small value of phase and session: next() returns its successor and
 * clamped() fits it to a configuration with fewer sessions.
 */
#include "core/time/PomodoroCycle.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// Just one key is set, so the other fields show their defaults.
PomodoroConfig withSetting(const QString& key, const char* value)
{
    return PomodoroConfig(QMap<QString, QString> {{key, QString::fromLatin1(value)}});
}

// Sets the field directly and so bypasses the reading of text.
PomodoroConfig withSessions(qint64 sessions)
{
    PomodoroConfig config;
    config.sessions = sessions;
    return config;
}

} // namespace

// A length out of range falls back to the default and is not clamped: "181" gives 25, not 180. A
// plus sign and leading zeros are accepted, surrounding spaces are not. The last text is too large
// for 64 bits and falls back too.
TEST(PomodoroConfig, TakesOnlyWholeLengthsFromOneTo180Minutes)
{
    const struct {
        const char* text;
        qint64 focus;
    } cases[] = {
        {"180", 180},
        {"1", 1},
        {"+30", 30},
        {"030", 30},
        {"181", 25},
        {"0", 25},
        {"-5", 25},
        {"x", 25},
        {"30.5", 25},
        {" 30", 25},
        {"30 ", 25},
        {"", 25},
        {"99999999999999999999", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(withSetting(PomodoroConfig::focusKey, c.text).focus, c.focus);
    }
    // The same limits hold for the breaks, each with its own default of 5 or 15.
    EXPECT_EQ(withSetting(PomodoroConfig::shortBreakKey, "181").shortBreak, 5);
    EXPECT_EQ(withSetting(PomodoroConfig::longBreakKey, "0").longBreak, 15);
    EXPECT_EQ(PomodoroConfig(QMap<QString, QString> {}), PomodoroConfig(25, 5, 15, 4, true));
}

// Unlike the lengths, a session count out of range is clamped to 1 to 8, so "12" gives 8, while
// text that is no number gives the default of 4. The smallest 64-bit value still counts as a
// number and ends at 1.
TEST(PomodoroConfig, ClampsSessionsAndSilencesOnlyForOff)
{
    const struct {
        const char* text;
        qint64 sessions;
    } sessionCases[]
        = {{"12", 8}, {"8", 8}, {"0", 1}, {"-3", 1}, {"x", 4}, {"", 4}, {"-9223372036854775808", 1}};
    for (const auto& c : sessionCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(withSetting(PomodoroConfig::sessionsKey, c.text).sessions, c.sessions);
    }
    const struct {
        const char* text;
        bool playsSound;
    } soundCases[] = {{"off", false}, {"OFF", true}, {"0", true}, {"", true}, {"no", true}};
    for (const auto& c : soundCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(withSetting(PomodoroConfig::soundKey, c.text).playsSound, c.playsSound);
    }
}

TEST(PomodoroConfig, StoresOnlyWhatDiffersFromTheDefaults)
{
    using Values = QList<std::pair<QString, std::optional<QString>>>;
    // An empty optional marks a value equal to its default. The keys appear in both cases, in a
    // fixed order.
    EXPECT_EQ(PomodoroConfig().settingValues(),
        (Values {{"focus", std::nullopt}, {"shortBreak", std::nullopt}, {"longBreak", std::nullopt},
            {"sessions", std::nullopt}, {"sound", std::nullopt}}));
    EXPECT_EQ(PomodoroConfig(45, 3, 30, 8, false).settingValues(),
        (Values {
            {"focus", "45"}, {"shortBreak", "3"}, {"longBreak", "30"}, {"sessions", "8"}, {"sound", "off"}}));
    // Lengths are held in minutes and durations given in seconds: 15 * 60 = 900.
    EXPECT_EQ(PomodoroConfig().duration(PomodoroPhase::longBreak), 900);
}

TEST(PomodoroCycle, RunsThroughTheSessionsToTheLongBreakAndAround)
{
    // Each phase is noted before the step, so the walk begins with the starting phase.
    auto walk = [](const PomodoroConfig& config, int steps) {
        QStringList phases;
        PomodoroCycle cycle = PomodoroCycle::start();
        for (int i = 0; i < steps; ++i) {
            phases << rawName(cycle.phase) + QString::number(cycle.session);
            cycle = cycle.next(config);
        }
        return phases.join(u' ');
    };
    EXPECT_EQ(walk(withSessions(1), 3), QStringLiteral("focus1 longBreak1 focus1"));
    EXPECT_EQ(walk(withSessions(2), 5), QStringLiteral("focus1 shortBreak1 focus2 longBreak2 focus1"));

    const PomodoroConfig four = withSessions(4);
    // Session 6 lies beyond the four configured, as after lowering the setting in mid-cycle. Its
    // focus phase leads straight to the long break, keeping the number 6, and the break then
    // starts over.
    EXPECT_EQ(
        (PomodoroCycle {PomodoroPhase::focus, 6}).next(four), (PomodoroCycle {PomodoroPhase::longBreak, 6}));
    EXPECT_EQ((PomodoroCycle {PomodoroPhase::longBreak, 6}).next(four), PomodoroCycle::start());
}

TEST(PomodoroCycle, ClampingLowersTheSessionButNeverRaisesIt)
{
    const PomodoroConfig four = withSessions(4);
    // Clamping changes the session from 6 to 4 but keeps the phase.
    EXPECT_EQ((PomodoroCycle {PomodoroPhase::shortBreak, 6}).clamped(four),
        (PomodoroCycle {PomodoroPhase::shortBreak, 4}));
    EXPECT_EQ(
        (PomodoroCycle {PomodoroPhase::focus, 2}).clamped(four), (PomodoroCycle {PomodoroPhase::focus, 2}));
    EXPECT_EQ(fromRawName<PomodoroPhase>(u"shortBreak"), PomodoroPhase::shortBreak);
    EXPECT_EQ(fromRawName<PomodoroPhase>(u"ShortBreak"), std::nullopt);
    EXPECT_TRUE(isBreak(PomodoroPhase::longBreak));
    EXPECT_FALSE(isBreak(PomodoroPhase::focus));
}
