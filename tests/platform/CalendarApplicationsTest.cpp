#include "platform/linux/CalendarApplications.h"
#include "platform/linux/LinuxWorkspace.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

// "Open Calendar" and "Open Reminders" start only an application that handles calendars. A text
// editor takes text/calendar too, since calendars are a kind of plain text; it must never be
// started for them. The desktop's applications are read once per process, so each case looks them
// up in a child process of this program with its data folders pointed at a temporary folder.

using namespace pelvane;

namespace {

const char childEnvironment[] = "PELVANE_CALENDAR_CHILD_OUT";

// A desktop entry whose start leaves a file named after it in `started`.
void writeEntry(const QDir& applications, const QString& id, const QString& mimeTypes, const QDir& started)
{
    QFile file(applications.filePath(id + QStringLiteral(".desktop")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray text = "[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nExec=/usr/bin/touch "
        + started.filePath(id).toUtf8() + "\n";
    if (!mimeTypes.isEmpty())
        text += "MimeType=" + mimeTypes.toUtf8() + ";\n";
    file.write(text);
}

struct Found {
    QString event;
    QString reminder;
};

// Runs the look-up, and the start of what it finds, as the application would.
Found lookUpInChild(const QTemporaryDir& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), home.filePath(QStringLiteral("system")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("config-system")));
    environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
    environment.insert(QString::fromLatin1(childEnvironment), home.filePath(QStringLiteral("found")));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=CalendarApplications.DISABLED_ChildLooksUpAndStarts")});
    if (!child.waitForFinished(patienceMs) || child.exitCode() != 0) {
        ADD_FAILURE() << child.readAll().toStdString();
        return {};
    }
    QFile out(home.filePath(QStringLiteral("found")));
    if (!out.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the child wrote nothing";
        return {};
    }
    const QStringList lines = QString::fromUtf8(out.readAll()).split(QLatin1Char('\n'));
    return {lines.value(0), lines.value(1)};
}

QString entryURL(const QDir& applications, const QString& id)
{
    return QUrl::fromLocalFile(applications.filePath(id + QStringLiteral(".desktop"))).toString();
}

bool startsWithin(const QString& path, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!QFile::exists(path) && !deadline.hasExpired())
        QThread::msleep(10);
    return QFile::exists(path);
}

TEST(CalendarApplications, StartsOnlyAnApplicationThatHandlesCalendarsNeverATextEditor)
{
    const struct {
        const char* what;
        QStringList calendarEntries; // id and the types it names, "id:type;type"
        const char* event; // the entry found for calendars; empty for none
        const char* reminder;
    } cases[] = {
        {"only a text editor", {}, "", ""},
        {"a calendar application", {"calendar:text/calendar"}, "calendar", "calendar"},
        {"a task application by its name", {"org.gnome.Todo:"}, "", "org.gnome.Todo"},
        {"a calendar application by its name, naming no type", {"org.gnome.Calendar:"}, "org.gnome.Calendar",
            "org.gnome.Calendar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        const QDir root(home.path());
        for (const char* folder : {"data/applications", "system", "config", "config-system", "started"})
            ASSERT_TRUE(root.mkpath(QString::fromLatin1(folder)));
        // The system's MIME database, where text/calendar is a kind of text/plain, and nothing else.
        ASSERT_TRUE(
            QFile::link(QStringLiteral("/usr/share/mime"), root.filePath(QStringLiteral("system/mime"))));
        const QDir applications(root.filePath(QStringLiteral("data/applications")));
        const QDir started(root.filePath(QStringLiteral("started")));

        // The user's text editor, the default for plain text.
        writeEntry(applications, QStringLiteral("editor"), QStringLiteral("text/plain"), started);
        QFile defaults(root.filePath(QStringLiteral("config/mimeapps.list")));
        ASSERT_TRUE(defaults.open(QIODevice::WriteOnly));
        defaults.write("[Default Applications]\ntext/plain=editor.desktop\n");
        defaults.close();
        // The index of types that installing applications keeps (update-desktop-database).
        QByteArray cache = "[MIME Cache]\ntext/plain=editor.desktop;\n";
        for (const QString& entry : c.calendarEntries) {
            const QStringList parts = entry.split(QLatin1Char(':'));
            writeEntry(applications, parts.at(0), parts.at(1), started);
            if (!parts.at(1).isEmpty())
                cache += parts.at(1).toUtf8() + '=' + parts.at(0).toUtf8() + ".desktop;\n";
        }
        QFile index(applications.filePath(QStringLiteral("mimeinfo.cache")));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(cache);
        index.close();

        const Found found = lookUpInChild(home);
        const auto expected = [&](const char* id) {
            return *id ? entryURL(applications, QString::fromLatin1(id)) : QString();
        };
        EXPECT_EQ(found.event, expected(c.event));
        EXPECT_EQ(found.reminder, expected(c.reminder));
        if (*c.event) {
            EXPECT_TRUE(startsWithin(started.filePath(QString::fromLatin1(c.event)), patienceMs))
                << "what is found is started";
        }
        EXPECT_FALSE(QFile::exists(started.filePath(QStringLiteral("editor")))) << "the editor never starts";
    }
}

// The child's part: looks up both applications, writes what it found, and starts the calendar
// application the way the Dock does.
TEST(CalendarApplications, DISABLED_ChildLooksUpAndStarts)
{
    const QString out = qEnvironmentVariable(childEnvironment);
    ASSERT_FALSE(out.isEmpty());
    const auto event = CalendarApplications::find(EntityType::event);
    const auto reminder = CalendarApplications::find(EntityType::reminder);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write((event.value_or(QString()) + u'\n' + reminder.value_or(QString())).toUtf8());
    file.close();
    if (event) {
        LinuxWorkspace workspace;
        bool done = false;
        workspace.openApplication(*event, [&](std::optional<Error>) { done = true; });
        QDeadlineTimer deadline(patienceMs);
        while (!done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

} // namespace
