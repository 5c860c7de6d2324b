/*
 * Checks how a player turns sound names such as "Glass" into freedesktop theme names, and how it
 * behaves when no sound can be played. Each test fills a temporary data folder with the theme
 * files it needs and gives that folder to the player. The second test also sets an environment
 * variable before it builds the player, then counts the captured log lines.
 */
#include "platform/linux/CanberraSoundPlayer.h"
#include "support/CapturingLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace pelvane;

namespace {

// A data folder holding the named theme files of the freedesktop sound theme.
QString themeFolder(const QTemporaryDir& dir, const QStringList& files)
{
    // Files go three folders down, but the caller gets the data folder itself, since that is what
    // the player is given.
    const QString stereo = dir.filePath(QStringLiteral("sounds/freedesktop/stereo"));
    QDir().mkpath(stereo);
    for (const QString& file : files) {
        QFile sound(stereo + u'/' + file);
        // Opening for writing creates the file, which stays empty: these tests need its name, not
        // any audio.
        sound.open(QIODevice::WriteOnly);
    }
    return dir.path();
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is read in the initializers, before the body overwrites it. Only the pointer
    // to the name is kept, so the name must outlive the object; a string literal does.
    ScopedEnv(const char* name, const char* value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // A variable that was unset before is removed again, not left behind as an empty one.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST(CanberraSoundPlayer, NamesMapToTheThemeAndExistWhenTheThemeHoldsTheirFile)
{
    EXPECT_EQ(
        CanberraSoundPlayer::themeSound(QStringLiteral("Sosumi")), QStringLiteral("alarm-clock-elapsed"));
    EXPECT_EQ(CanberraSoundPlayer::themeSound(QStringLiteral("Glass")), QStringLiteral("complete"));
    // Names are matched by exact case.
    EXPECT_EQ(CanberraSoundPlayer::themeSound(QStringLiteral("glass")), std::nullopt);

    QTemporaryDir dir;
    const CanberraSoundPlayer player(QStringList {themeFolder(dir, {QStringLiteral("complete.oga")})});
    EXPECT_TRUE(player.exists(QStringLiteral("Glass")));
    EXPECT_FALSE(player.exists(QStringLiteral("Sosumi"))) << "no alarm-clock-elapsed file";
    EXPECT_FALSE(player.exists(QStringLiteral("complete"))) << "theme names are not ours";

    const CanberraSoundPlayer empty(QStringList {});
    EXPECT_FALSE(empty.exists(QStringLiteral("Glass")));
}

// An alarm repeats its sound every two seconds; without a sound system that must not become a log
// line every two seconds.
TEST(CanberraSoundPlayer, WithoutASoundSystemIsSilentAndLogsOncePerRun)
{
    // Declared before the player, so it is set when the player is built and restored only after
    // the player is destroyed.
    const ScopedEnv noDriver("CANBERRA_DRIVER", "no-such-driver");
    CapturingLog log;
    QTemporaryDir dir;
    CanberraSoundPlayer player(QStringList {themeFolder(dir, {QStringLiteral("alarm-clock-elapsed.oga")})});

    // Five rounds of stop and play, as a repeating alarm would make them, may leave one line in
    // total.
    for (int i = 0; i < 5; ++i) {
        player.stop(QStringLiteral("Sosumi"));
        player.play(QStringLiteral("Sosumi"));
    }
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("pelvane: could not play sounds")));

    player.play(QStringLiteral("Unknown"));
    EXPECT_EQ(log.lines().size(), 1) << "an unknown name plays nothing and reports nothing";
}
