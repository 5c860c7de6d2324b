#include "core/files/SmallFile.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace pelvane::testing {
namespace {

// Whatever is at the path, the reader answers at once: a file's bytes, nothing, or an error that says
// why. Nothing but a regular file is read, and never more than the bound.
TEST(SmallFile, OnlyARegularFileWithinTheBoundIsRead)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath("regular.json");
    writeTestFile(regular, "{\"a\": 1}");
    const QString device = endlessDevice(dir.path());
    ASSERT_TRUE(makeTestPipe(dir.filePath("pipe")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const auto link = [&](const QString& name, const QString& target) {
        EXPECT_TRUE(QFile::link(target, dir.filePath(name))) << name.toStdString();
        return dir.filePath(name);
    };

    const struct {
        const char* name;
        QString path;
        qint64 maxSize;
        std::optional<QByteArray> bytes; // read; none: nothing there
        const char* error = nullptr; // the end of the error's description
    } cases[] = {
        {"a regular file", regular, 1024, "{\"a\": 1}"},
        {"a file of exactly the bound", regular, 8, "{\"a\": 1}"},
        {"a link to a regular file", link("to-regular", regular), 1024, "{\"a\": 1}"},
        {"nothing", dir.filePath("missing"), 1024, std::nullopt},
        {"a link that leads nowhere", link("dangling", dir.filePath("missing")), 1024, std::nullopt},
        {"a path through a file", regular + QStringLiteral("/inside"), 1024, std::nullopt},
        {"a file one byte past the bound", regular, 7, std::nullopt, "it is larger than 7 bytes"},
        {"a named pipe", dir.filePath("pipe"), 1024, std::nullopt, "it is a named pipe, not a regular file"},
        {"a link to a named pipe", link("to-pipe", dir.filePath("pipe")), 1024, std::nullopt,
            "it is a named pipe, not a regular file"},
        {"a link to a device that reads without end", link("to-device", device), 1024, std::nullopt,
            "it is a character device, not a regular file"},
        {"a folder", dir.filePath("folder"), 1024, std::nullopt, "it is a folder, not a regular file"},
        // A file of the system that says it is empty and then gives more: the bound holds all the same.
        {"a file larger than it says", QStringLiteral("/proc/self/maps"), 16, std::nullopt,
            "it is larger than 16 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto loaded = SmallFile::load(c.path, c.maxSize);
        if (c.error) {
            ASSERT_FALSE(loaded.has_value());
            EXPECT_EQ(loaded.error().description,
                QStringLiteral("The file \"%1\" could not be read: %2").arg(c.path, QLatin1String(c.error)));
            EXPECT_FALSE(SmallFile::read(c.path, c.maxSize));
            continue;
        }
        ASSERT_TRUE(loaded.has_value()) << loaded.error().description.toStdString();
        ASSERT_EQ(loaded->has_value(), c.bytes.has_value());
        if (c.bytes) {
            EXPECT_EQ((*loaded)->bytes, *c.bytes);
        }
    }
    EXPECT_EQ(fileType(dir.filePath("pipe")), S_IFIFO) << "left as it was";
}

} // namespace
} // namespace pelvane::testing
