/*
 * Holds the state a fuzzing process keeps between inputs: the application object, the path of the
 * current input and a scratch folder, each made on first use. The stored path is read only when a
 * property fails, to name the input before the process aborts. A harness can cut one input into
 * parts, take a fresh folder and write the parts there as files; a failed write ends the run the
 * same way as a failed property.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace pelvane::fuzz {

namespace {

QString& currentInput()
{
    static QString path;
    return path;
}

} // namespace

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Qt reads the platform when the application is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps references to argc and argv for the application's whole life, hence the statics.
    static int argc = 1;
    static char name[] = "pelvane-fuzz";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

void fail(const char* what, const QString& detail)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", qPrintable(detail));
    if (!currentInput().isEmpty())
        std::fprintf(stderr, "  input: %s\n", qPrintable(currentInput()));
    std::fflush(stderr);
    std::abort();
}

void setCurrentInput(const QString& path)
{
    currentInput() = path;
}

// With a count of 3, "a", 0x01, "b", 0x01, "c", 0x01, "d" gives "a", "b" and "c", 0x01, "d", while
// a lone "a" gives "a" and two empty parts. The count must be at least 1, as one part is always
// added.
QList<QByteArray> parts(const QByteArray& input, int count)
{
    QList<QByteArray> result;
    qsizetype start = 0;
    while (result.size() < count - 1) {
        const qsizetype end = input.indexOf('\x01', start);
        if (end < 0)
            break;
        result << input.mid(start, end - start);
        start = end + 1;
    }
    result << input.mid(start);
    while (result.size() < count)
        result << QByteArray();
    return result;
}

QString freshFolder()
{
    // In memory where the system has a place for it: a disk's folder operations would take most of
    // the time of a run.
    static QTemporaryDir root(
        (QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath())
        + QStringLiteral("/pelvane-fuzz-XXXXXX"));
    // The second call removes folder 1 and makes folder 2, so a path from an earlier call is no
    // longer valid.
    static int generation = 0;
    // A new folder for each input: nothing of the last input's files is left to be read.
    QDir(root.path() + QStringLiteral("/%1").arg(generation)).removeRecursively();
    const QString folder = root.path() + QStringLiteral("/%1").arg(++generation);
    QDir().mkpath(folder);
    return folder;
}

void writeFile(const QString& folder, const QString& relative, const QByteArray& bytes)
{
    const QString path = folder + u'/' + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail("could not write a scratch file", path);
}

} // namespace pelvane::fuzz
