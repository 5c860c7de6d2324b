#include "platform/linux/QSettingsUserDefaults.h"

#include "support/FakeUserDefaults.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelvane;

TEST(UserDefaults, FlagsReadLikeTheSystemsDefaults)
{
    const struct {
        const char* name;
        std::optional<QVariant> stored;
        bool flag;
    } cases[] = {
        {"absent", std::nullopt, false},
        {"true", true, true},
        {"false", false, false},
        {"one", 1, true},
        {"zero", 0, false},
        {"fraction", 0.5, true},
        {"text true", QStringLiteral("TRUE"), true},
        {"text yes", QStringLiteral("yes"), true},
        {"text 1", QStringLiteral("1"), true},
        {"text false", QStringLiteral("false"), false},
        {"text 0", QStringLiteral("0"), false},
        {"other text", QStringLiteral("welcome"), false},
        {"list", QStringList {QStringLiteral("true")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUserDefaults defaults;
        if (c.stored)
            defaults.values.insert(QStringLiteral("key"), *c.stored);
        EXPECT_EQ(defaults.boolValue(QStringLiteral("key")), c.flag);
    }
}

TEST(QSettingsUserDefaults, ValuesOutliveTheProgramThatWroteThem)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/pelvane/pelvane.conf"));
    {
        QSettingsUserDefaults defaults(path);
        EXPECT_EQ(defaults.value(QStringLiteral("hasSeenWelcome")), std::nullopt);
        defaults.setValue(QStringLiteral("hasSeenWelcome"), true);
        defaults.setValue(QStringLiteral("AppleLanguages"), QStringList {QStringLiteral("de")});
        defaults.setValue(QStringLiteral("nativeDockBeforeReplace"), QByteArray("{\"autoHide\":false}"));
        defaults.setValue(QStringLiteral("gone"), 1);
        defaults.removeValue(QStringLiteral("gone"));
        // Written through at once, not when the program ends.
        EXPECT_TRUE(QFileInfo::exists(path));
    }
    QSettingsUserDefaults defaults(path);
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("hasSeenWelcome")));
    EXPECT_EQ(
        defaults.value(QStringLiteral("AppleLanguages"))->toStringList(), QStringList {QStringLiteral("de")});
    EXPECT_EQ(
        defaults.value(QStringLiteral("nativeDockBeforeReplace"))->toByteArray(), "{\"autoHide\":false}");
    EXPECT_EQ(defaults.value(QStringLiteral("gone")), std::nullopt);
}
