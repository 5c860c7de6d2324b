/*
 * Exercises how relative paths are dropped from the XDG base directory variables and how a folder
 * path that is not valid UTF-8 is reported. The first test checks the filter on plain values and
 * then runs ignoreRelativeBaseDirectories on the real process environment; the second sets HOME
 * and XDG variables and reads the message from unrepresentableFolder. The environment is shared by
 * the whole process, so changes go through ScopedEnvironment, which restores them at the end of
 * its block.
 */
#include "core/AppPaths.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pelvane {
namespace {

// Sets environment variables while it lives and puts back what was there before.
class ScopedEnvironment {
public:
    // The names are kept as bare pointers, so they must outlive the object, as string literals do.
    // Give each name only once: restoring runs in list order, and a second entry would put back
    // the first one's value.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, std::optional<QByteArray>>> values)
    {
        for (const auto& [name, value] : values) {
            // The old value has to be read before set() replaces it. qgetenv returns an empty
            // array for an unset variable as well as for an empty one, so the extra check keeps
            // the two apart.
            m_saved.push_back(
                {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            set(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_saved)
            set(name, value);
    }

    static std::optional<QByteArray> value(const char* name)
    {
        return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }

private:
    static void set(const char* name, const std::optional<QByteArray>& value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

TEST(AppPaths, RelativeBaseDirectoriesAreIgnored)
{
    // Entries that are not absolute are dropped and the rest keep their order, so
    // "/usr/local/share:share:/usr/share" loses only its middle one. When nothing is left, as with
    // "etc/xdg:", the result is nullopt and not an empty string. A tilde is not expanded, so
    // "~/.config" counts as relative.
    const struct {
        const char* variable;
        QByteArray value;
        std::optional<QByteArray> usable;
    } cases[] = {
        {"XDG_DATA_HOME", "/home/me/data", "/home/me/data"},
        {"XDG_DATA_HOME", "data", std::nullopt},
        {"XDG_CONFIG_HOME", "./config", std::nullopt},
        {"XDG_CONFIG_HOME", "~/.config", std::nullopt},
        {"XDG_RUNTIME_DIR", "", std::nullopt},
        {"XDG_DATA_DIRS", "/usr/local/share:share:/usr/share", "/usr/local/share:/usr/share"},
        {"XDG_CONFIG_DIRS", "etc/xdg:", std::nullopt},
        {"XDG_CONFIG_DIRS", "/etc/xdg", "/etc/xdg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(usableBaseDirectories(c.variable, c.value), c.usable);
    }

    // Covers the three outcomes: XDG_CONFIG_HOME is kept, XDG_DATA_DIRS is shortened and the other
    // three are unset.
    const ScopedEnvironment environment {{"XDG_DATA_HOME", "rel/data"}, {"XDG_CONFIG_HOME", "/abs/config"},
        {"XDG_CACHE_HOME", "cache"}, {"XDG_DATA_DIRS", "share:/usr/share"}, {"XDG_CONFIG_DIRS", "etc"}};
    ignoreRelativeBaseDirectories();
    EXPECT_EQ(ScopedEnvironment::value("XDG_DATA_HOME"), std::nullopt);
    EXPECT_EQ(ScopedEnvironment::value("XDG_CONFIG_HOME"), QByteArray("/abs/config"));
    EXPECT_EQ(ScopedEnvironment::value("XDG_CACHE_HOME"), std::nullopt);
    EXPECT_EQ(ScopedEnvironment::value("XDG_DATA_DIRS"), QByteArray("/usr/share"));
    EXPECT_EQ(ScopedEnvironment::value("XDG_CONFIG_DIRS"), std::nullopt);
}

// A home whose path is no UTF-8 cannot be written to by name: the program would make a folder beside
// it instead (its name with U+FFFD), so the start refuses it and names it.
TEST(AppPaths, AFolderWhosePathIsNoUtf8IsNamed)
{
    {
        // The bytes c3 ab are one letter in UTF-8, so a home outside ASCII is accepted. The XDG
        // variables are unset so that values from the machine running the test cannot decide the
        // result.
        const ScopedEnvironment fine {{"HOME", "/home/zo\xc3\xab"}, {"XDG_DATA_HOME", std::nullopt},
            {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_RUNTIME_DIR", std::nullopt}};
        EXPECT_EQ(unrepresentableFolder(), std::nullopt);
    }
    {
        // A lone eb byte is a letter in Latin-1 but starts an unfinished sequence in UTF-8.
        const ScopedEnvironment latin1Home {{"HOME", "/home/zo\xeb"}};
        const auto problem = unrepresentableFolder();
        ASSERT_TRUE(problem);
        // The compared text stops before the bad byte, so the test does not fix how that byte is
        // shown.
        EXPECT_TRUE(problem->startsWith(QStringLiteral("the home folder (HOME is \"/home/zo")))
            << problem->toStdString();
        EXPECT_TRUE(
            problem->endsWith(QStringLiteral("cannot hold Pelvane's files: its path is not valid UTF-8")));
    }
    {
        const ScopedEnvironment latin1Data {{"HOME", "/home/me"}, {"XDG_DATA_HOME", "/data/caf\xe9"}};
        const auto problem = unrepresentableFolder();
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->contains(QStringLiteral("XDG_DATA_HOME"))) << problem->toStdString();
    }
}

} // namespace
} // namespace pelvane
