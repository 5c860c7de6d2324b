/*
 * Checks that the program's own INI writer gives, byte for byte, what QSettings writes for the
 * same values. QSettings serves as the reference: each case goes through both writers and the
 * bytes are compared. One test takes a single value per file, and the other mixes groups and loose
 * keys, then has QSettings read the text back.
 */
#include "core/settings/IniText.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

// What QSettings itself writes for `values`.
QByteArray qsettingsText(const QString& path, const QMap<QString, QVariant>& values)
{
    {
        // QSettings may hold its changes in memory and writes them out when it is destroyed. The
        // inner block ends its life before the bytes are read.
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    return testing::fileBytes(path);
}

// The file must be the one QSettings would write: it is read by QSettings, also by earlier versions
// of the program, and people edit it by hand.
TEST(IniText, WritesEachKindOfValueAsQSettingsDoes)
{
    // Some literals are split because a hex escape takes in all hex digits after it: "\x01a" would
    // be one character. The binary bytes start with NUL, so their length, 8, is given, or the
    // array would be empty. The negative long needs more than 32 bits.
    const struct {
        const char* name;
        QString key;
        QVariant value;
    } cases[] = {
        {"flag", "hasSeenWelcome", true},
        {"integer", "delayPID", 4242},
        {"negative long", "offset", qint64(-1) << 40},
        {"fraction", "limit", 0.1},
        {"plain text", "previousProfile", QStringLiteral("6B3F0C2E-0000-4000-8000-000000000001")},
        {"empty text", "empty", QString()},
        {"text with separators", "t", QStringLiteral("a, b; c = d")},
        {"text with edge spaces", "t", QStringLiteral(" padded ")},
        {"text with escapes", "t", QStringLiteral("quote \" back \\ tab \t line\nend\r")},
        {"control then hex digit", "t",
            QStringLiteral("\x01"
                           "a")},
        {"text starting with @", "t", QStringLiteral("@ByteArray(not really)")},
        {"text with NUL", "t", QString(QStringLiteral("a%1b")).arg(QChar(0))},
        {"umlauts and beyond", "t", QStringLiteral("Größe ✓ 😀")},
        {"byte array", "nativeDockBeforeReplace", QByteArray("{\"autoHide\":false,\"delay\":0.5}")},
        {"binary bytes", "b",
            QByteArray("\x00"
                       "1\x7f\x80\xff"
                       "a,b",
                8)},
        {"list of texts", "AppleLanguages", QStringList {"de", "en, GB", " x"}},
        {"list of one text", "AppleLanguages", QStringList {"de"}},
        {"empty list", "l", QStringList {}},
        {"list of numbers", "windowGuardLimits", QVariantList {812.0, 64.5, 3}},
        {"list of one number", "windowGuardLimits", QVariantList {812.5}},
        {"key needing escapes", "key with space/and ü/Ω", 1},
        {"group named general", "General/x", 1},
        {"other value", "link", QUrl(QStringLiteral("https://example.org/ä"))},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own file, since QSettings keeps the keys a file already holds and
        // those of earlier cases would turn up in the reference.
        const QString path = dir.filePath(QStringLiteral("%1.conf").arg(++n));
        const QMap<QString, QVariant> values {{c.key, c.value}};
        const QByteArray ours = iniText(values);
        EXPECT_EQ(ours, qsettingsText(path, values));
    }
}

TEST(IniText, GroupsAndKeysTogether)
{
    // "a" and "b" have no group of their own, while "alpha/two/deep" has two separators, of which
    // just the first divides group from key.
    const QMap<QString, QVariant> values {
        {"b", 2},
        {"a", QStringList {"x", "y"}},
        {"zone/inner", true},
        {"alpha/one", 1},
        {"alpha/two/deep", 2},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("all.conf");
    const QByteArray ours = iniText(values);
    EXPECT_EQ(ours, qsettingsText(path, values));

    // Read by a QSettings that has not seen the values: they come from the text alone.
    const QString ourPath = dir.filePath("ours.conf");
    // A different path is needed here: QSettings objects in one process share what they know of a
    // file, so the path used above could answer from memory.
    testing::writeTestFile(ourPath, ours);
    QSettings settings(ourPath, QSettings::IniFormat);
    // Equal numbers of keys show that none was lost, split in two or added.
    EXPECT_EQ(settings.allKeys().size(), values.size());
    EXPECT_EQ(settings.value("alpha/two/deep").toInt(), 2);
    EXPECT_EQ(settings.value("a").toStringList(), QStringList({"x", "y"}));
    // No values give no text at all, not even a group heading.
    EXPECT_TRUE(iniText({}).isEmpty());
}

} // namespace
} // namespace pelvane
