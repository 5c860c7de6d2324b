#include "app/SingleInstanceLock.h"
#include "core/layout/LayoutStore.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "support/HeldWrite.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace pelvane;

namespace {

// Generous: the tests run the executable built with the sanitizers, on a busy machine.
constexpr int startTimeout = 60'000;

// The real `pelvane` program started in a home folder of its own, on the offscreen platform, with
// nothing of the user's environment that could point it elsewhere.
class Pelvane {
public:
    QTemporaryDir home;

    Pelvane()
    {
        QDir().mkpath(runtimeFolder());
        QFile::setPermissions(runtimeFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    ~Pelvane()
    {
        for (QProcess* process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished();
            }
            delete process;
        }
    }

    QString runtimeFolder() const { return home.filePath(QStringLiteral("runtime")); }
    // Where the running Dock listens for the links a second start hands over.
    QString socketPath() const { return runtimeFolder() + QStringLiteral("/pelvane.socket"); }
    QString layoutPath() const { return home.filePath(QStringLiteral(".local/share/pelvane/layout.json")); }
    QString legacyPath() const { return home.filePath(QStringLiteral(".local/share/Ostrel/layout.json")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                 "PELVANE_LAYOUT", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Leaks at exit are not what these tests look for.
        if (!env.contains(QStringLiteral("ASAN_OPTIONS")))
            env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        return env;
    }

    QProcess& start(const QProcessEnvironment& env, const QStringList& arguments = {},
        const QString& program = QStringLiteral(PELVANE_EXECUTABLE))
    {
        auto* process = new QProcess;
        m_processes << process;
        process->setProcessEnvironment(env);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(startTimeout)) << process->errorString().toStdString();
        return *process;
    }
    QProcess& start() { return start(environment()); }

    bool waitForLayout() const
    {
        return QTest::qWaitFor([&] { return QFileInfo::exists(layoutPath()); }, startTimeout);
    }

    std::optional<DockLayout> storedLayout(const QString& path) const
    {
        const auto loaded = LayoutStore(QUrl::fromLocalFile(path)).load();
        return loaded ? *loaded : std::nullopt;
    }

    // Ends the program with a signal and waits; true when it ended by itself with status 0.
    static bool endWith(QProcess& process, int signal)
    {
        ::kill(static_cast<pid_t>(process.processId()), signal);
        return process.waitForFinished(startTimeout) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

private:
    QList<QProcess*> m_processes;
};

} // namespace

TEST(Executable, FirstStartWritesTheFirstLayout)
{
    Pelvane pelvane;
    QProcess& process = pelvane.start();

    ASSERT_TRUE(pelvane.waitForLayout()) << process.readAllStandardError().toStdString();
    const auto layout = pelvane.storedLayout(pelvane.layoutPath());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->profiles().size(), 1);
    EXPECT_EQ(process.state(), QProcess::Running);
    EXPECT_TRUE(Pelvane::endWith(process, SIGTERM));
}

TEST(Executable, LegacyLayoutIsAdopted)
{
    Pelvane pelvane;
    const DockLayout legacy(DockSettings(),
        {DockProfile {QUuid::createUuid(), QStringLiteral("From Ostrel"), {}, std::nullopt}}, std::nullopt);
    ASSERT_TRUE(LayoutStore(QUrl::fromLocalFile(pelvane.legacyPath())).save(legacy));

    QProcess& process = pelvane.start();
    ASSERT_TRUE(pelvane.waitForLayout()) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(Pelvane::endWith(process, SIGTERM));

    const auto layout = pelvane.storedLayout(pelvane.layoutPath());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->activeProfile().name, QStringLiteral("From Ostrel"));
    EXPECT_TRUE(QFileInfo::exists(pelvane.legacyPath()));
}

// The first start greets and marks the welcome as seen at once, so a quit before "Get Started" does
// not greet again; with PELVANE_LAYOUT in the environment nothing greets.
TEST(Executable, FirstStartMarksTheWelcomeSeenUnlessPelvaneLayoutIsSet)
{
    for (const bool variable : {false, true}) {
        SCOPED_TRACE(variable ? "PELVANE_LAYOUT set" : "no PELVANE_LAYOUT");
        Pelvane pelvane;
        QProcessEnvironment env = pelvane.environment();
        if (variable)
            env.insert(QStringLiteral("PELVANE_LAYOUT"), QString());
        QProcess& process = pelvane.start(env);
        const QString conf = pelvane.home.filePath(QStringLiteral(".config/pelvane/pelvane.conf"));
        const auto seen = [&] {
            QFile file(conf);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains("hasSeenWelcome=true");
        };
        ASSERT_TRUE(pelvane.waitForLayout()) << process.readAllStandardError().toStdString();
        if (!variable) {
            EXPECT_TRUE(QTest::qWaitFor(seen, startTimeout));
        }
        EXPECT_TRUE(Pelvane::endWith(process, SIGTERM));
        EXPECT_EQ(seen(), !variable);
    }
}

TEST(Executable, TerminationSignalsSaveAndEndCleanly)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        Pelvane pelvane;
        QProcess& process = pelvane.start();
        ASSERT_TRUE(pelvane.waitForLayout()) << process.readAllStandardError().toStdString();
        // Gone from disk: only the save on the way out can bring it back.
        ASSERT_TRUE(QFile::remove(pelvane.layoutPath()));

        EXPECT_TRUE(Pelvane::endWith(process, signal)) << process.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo::exists(pelvane.layoutPath())) << "the layout was written on the way out";
    }
}

namespace {

// A layout written the way no program of ours writes it (on one line), so that a layout file that
// differs from it afterwards was written by the program.
QByteArray compactLayout(const QString& items = {})
{
    return QStringLiteral(R"({"activeProfileID":"6F1C1C55-7D43-4F73-9C47-2A9B1F0F6A01","profiles":[{"id":)"
                          R"("6F1C1C55-7D43-4F73-9C47-2A9B1F0F6A01","name":"Work","items":[%1]}],)"
                          R"("settings":{"autoHide":false},"version":2})")
        .arg(items)
        .toUtf8();
}

// Whether the process now has its own handler for SIGTERM.
bool catchesSIGTERM(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    }
    return false;
}

} // namespace

// SIGTERM at moments from the very start of the program to its running Dock: each ends it with
// status 0 and the user's layout whole (written on the way out once the Dock has read it).
TEST(Executable, SIGTERMAtAnyMomentOfTheStartEndsCleanlyWithTheLayoutWritten)
{
    const auto catchesTheSignal = [](Pelvane&, QProcess& p) { return catchesSIGTERM(p.processId()); };
    const struct {
        const char* name;
        std::function<bool(Pelvane&, QProcess&)> reached;
        int thenMs;
    } moments[] = {
        {"as soon as it catches the signal", catchesTheSignal, 0},
        {"as soon as it holds the one-Dock lock",
            [](Pelvane& pelvane, QProcess&) {
                return QFileInfo::exists(pelvane.runtimeFolder() + QStringLiteral("/pelvane.lock"));
            },
            0},
        {"as soon as it takes links from later starts",
            [](Pelvane& pelvane, QProcess&) { return QFileInfo::exists(pelvane.socketPath()); }, 0},
        {"0.5 s after it catches the signal", catchesTheSignal, 500},
        {"2.5 s after it catches the signal", catchesTheSignal, 2500},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        Pelvane pelvane;
        QDir().mkpath(QFileInfo(pelvane.layoutPath()).path());
        QFile file(pelvane.layoutPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(compactLayout());
        file.close();
        QProcessEnvironment env = pelvane.environment();
        env.insert(QStringLiteral("PELVANE_LAYOUT"), QStringLiteral("1"));

        QProcess& process = pelvane.start(env);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return process.state() != QProcess::Running || moment.reached(pelvane, process); },
            startTimeout));
        ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
        if (moment.thenMs > 0)
            QTest::qWait(moment.thenMs);
        EXPECT_TRUE(Pelvane::endWith(process, SIGTERM))
            << "status " << process.exitCode() << " " << process.readAllStandardError().toStdString();

        const auto layout = pelvane.storedLayout(pelvane.layoutPath());
        ASSERT_TRUE(layout);
        EXPECT_EQ(layout->activeProfile().name, QStringLiteral("Work"));
    }
}

// A link whose site never answers: the program ends by SIGTERM while its icon is being fetched,
// with status 0 and nothing of the pending fetch used after it went.
TEST(Executable, SIGTERMWhileALinksIconIsFetchedEndsCleanly)
{
    LoopbackHttpServer site;
    site.route("/", LoopbackHttpServer::hanging());
    Pelvane pelvane;
    QDir().mkpath(QFileInfo(pelvane.layoutPath()).path());
    QFile file(pelvane.layoutPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(compactLayout(QStringLiteral(
        R"({"id":"0B3E1F3A-54A1-4E0C-8D58-5E8F0C2B7A11","kind":{"link":{"_0":"%1"}},"settings":{}})")
                                 .arg(site.url("/"))));
    file.close();

    QProcess& process = pelvane.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return process.state() != QProcess::Running || site.requests("/") == 1; }, startTimeout))
        << process.readAllStandardError().toStdString();
    ASSERT_EQ(process.state(), QProcess::Running);
    const bool clean = Pelvane::endWith(process, SIGTERM);
    const QByteArray errors = process.readAllStandardError();
    EXPECT_TRUE(clean) << "status " << process.exitCode() << " " << errors.toStdString();
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
    const auto layout = pelvane.storedLayout(pelvane.layoutPath());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->activeProfile().items.size(), 1);
}

TEST(Executable, SecondStartLeavesTheRunningDockAlone)
{
    Pelvane pelvane;
    QProcess& first = pelvane.start();
    ASSERT_TRUE(pelvane.waitForLayout()) << first.readAllStandardError().toStdString();

    QProcess& second = pelvane.start();
    ASSERT_TRUE(second.waitForFinished(startTimeout));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));
    EXPECT_EQ(first.state(), QProcess::Running);

    EXPECT_TRUE(Pelvane::endWith(first, SIGTERM));
}

TEST(Executable, HelpVersionAndUnknownOptionsAnswerWithoutStartingADock)
{
    const struct {
        QStringList arguments;
        int status;
        QStringList inOutput; // on standard output, or on standard error when it fails
    } cases[] = {
        {{"--help"}, 0,
            {"Usage: pelvane", "pelvane://profile/NAME", "--store-claude-limits", "PELVANE_LAYOUT"}},
        {{"pelvane://next", "-h"}, 0, {"Usage: pelvane"}},
        {{"--version"}, 0, {"pelvane 0.1.0\n"}},
        {{"--bogus"}, 2, {"pelvane: unknown option --bogus"}},
        {{"pelvane://next", "-x"}, 2, {"unknown option -x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        Pelvane pelvane;
        QProcess& process = pelvane.start(pelvane.environment(), c.arguments);
        ASSERT_TRUE(process.waitForFinished(startTimeout));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), c.status);
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString error = QString::fromLocal8Bit(process.readAllStandardError());
        for (const QString& text : c.inOutput)
            EXPECT_TRUE((c.status == 0 ? out : error).contains(text))
                << out.toStdString() << error.toStdString();
        EXPECT_TRUE(c.status == 0 ? error.isEmpty() : out.isEmpty())
            << out.toStdString() << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pelvane.layoutPath()));
    }
}

TEST(Executable, WithoutADisplayItSaysSoAndFails)
{
    Pelvane pelvane;
    QProcessEnvironment env = pelvane.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess& process = pelvane.start(env);

    ASSERT_TRUE(process.waitForFinished(startTimeout));
    EXPECT_NE(process.exitCode(), 0);
    const QByteArray error = process.readAllStandardError();
    EXPECT_EQ(error, "pelvane: no X display to show the Dock on (DISPLAY is not set)\n");
    EXPECT_FALSE(QFileInfo::exists(pelvane.layoutPath()));
}

namespace {

// A layout of Docks with these names, the first active, in this mode.
DockLayout layoutOfDocks(const QStringList& names, DockMode mode = DockMode::alongside)
{
    DockSettings settings;
    settings.mode = mode;
    QList<DockProfile> profiles;
    for (const QString& name : names)
        profiles << DockProfile {QUuid::createUuid(), name, {}, std::nullopt};
    return DockLayout(settings, profiles, std::nullopt);
}

QString activeDockName(const Pelvane& pelvane)
{
    const auto layout = pelvane.storedLayout(pelvane.layoutPath());
    return layout ? layout->activeProfile().name : QString();
}

} // namespace

TEST(Executable, LinksOfTheFirstStartAreFollowed)
{
    Pelvane pelvane;
    ASSERT_TRUE(LayoutStore(QUrl::fromLocalFile(pelvane.layoutPath())).save(layoutOfDocks({"One", "Two"})));
    QProcess& process = pelvane.start(pelvane.environment(), {QStringLiteral("pelvane://profile/two")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeDockName(pelvane) == "Two"; }, startTimeout))
        << process.readAllStandardError().toStdString();
    EXPECT_TRUE(Pelvane::endWith(process, SIGTERM));
}

TEST(Executable, ASecondStartHandsItsLinksOverPastAFloodOfGarbage)
{
    Pelvane pelvane;
    ASSERT_TRUE(LayoutStore(QUrl::fromLocalFile(pelvane.layoutPath())).save(layoutOfDocks({"One", "Two"})));
    QProcess& first = pelvane.start();
    const QString socketPath = pelvane.socketPath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socketPath); }, startTimeout))
        << first.readAllStandardError().toStdString();

    // Connections that say too much, too little or nothing at all, more than the Dock takes at once.
    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int i = 0; i < 40; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketPath);
        ASSERT_TRUE(socket->waitForConnected(startTimeout));
        switch (i % 4) {
        case 0:
            socket->write(QByteArray(20'000, 'x'));
            break;
        case 1:
            socket->write(QByteArray("\x00\xff\xfe garbage", 12));
            break;
        case 2:
            socket->write(QByteArray("pelvane://profile/1\n").repeated(70));
            break;
        default:
            break;
        }
        socket->flush();
        flood.push_back(std::move(socket));
    }

    QProcess& second = pelvane.start(pelvane.environment(), {QStringLiteral("pelvane://profile/2")});
    ASSERT_TRUE(second.waitForFinished(startTimeout));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeDockName(pelvane) == "Two"; }, startTimeout));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(Pelvane::endWith(first, SIGTERM));
}

TEST(Executable, ASecondStartWithoutAnAnswerSaysSoAndFails)
{
    Pelvane pelvane;
    // A Dock that holds the lock and takes connections, but never answers, and then ends.
    auto lock
        = std::make_unique<SingleInstanceLock>(pelvane.runtimeFolder() + QStringLiteral("/pelvane.lock"));
    ASSERT_EQ(lock->tryLock(), SingleInstanceLock::Attempt::taken);
    QLocalServer silent;
    ASSERT_TRUE(silent.listen(pelvane.socketPath()));

    QProcess& second = pelvane.start(pelvane.environment(), {QStringLiteral("pelvane://next")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, startTimeout))
        << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.state(), QProcess::Running) << "gave up while the Dock was there";
    lock.reset();
    ASSERT_TRUE(second.waitForFinished(startTimeout));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(second.readAllStandardError(), "pelvane: the running Pelvane ended before it answered\n");
}

// Links the running Dock refuses are said at once with the limit they broke, and the start fails; the
// Dock runs on.
TEST(Executable, ASecondStartWhoseLinksAreRefusedSaysWhyAtOnce)
{
    Pelvane pelvane;
    QProcess& first = pelvane.start();
    const QString socketPath = pelvane.socketPath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socketPath); }, startTimeout))
        << first.readAllStandardError().toStdString();
    QStringList tooMany;
    for (int i = 0; i < 65; ++i)
        tooMany << QStringLiteral("pelvane://profile/%1").arg(i);
    const struct {
        const char* what;
        QStringList links;
        QByteArray says;
    } cases[] = {
        {"65 links", tooMany, "there are more than 64 links"},
        {"a link of 131,000 characters", {QStringLiteral("pelvane://profile/") + QString(131'000, u'x')},
            "a link is longer than 8192 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcess& second = pelvane.start(pelvane.environment(), c.links);
        ASSERT_TRUE(second.waitForFinished(startTimeout));
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_EQ(second.readAllStandardError(),
            "pelvane: the running Pelvane refused the links: " + c.says + "\n");
    }
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(Pelvane::endWith(first, SIGTERM)) << first.readAllStandardError().toStdString();
}

// A runtime folder where no lock can be made starts no Dock, says why and fails; one whose socket
// path is too long for a local socket (107 bytes, one more than Qt takes) runs a Dock that cannot take
// links, and a second start says so at once.
TEST(Executable, ARuntimeFolderThatCannotServeIsSaidSo)
{
    {
        Pelvane pelvane;
        QProcessEnvironment env = pelvane.environment();
        // No runtime folder, and none Qt could make in its place (in the temporary folder).
        const QString file = pelvane.home.filePath(QStringLiteral("a-file"));
        pelvane::testing::writeTestFile(file, "x");
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        env.insert(QStringLiteral("TMPDIR"), file);
        QProcess& process = pelvane.start(env);
        ASSERT_TRUE(process.waitForFinished(startTimeout));
        EXPECT_EQ(process.exitCode(), 1);
        const QByteArray said = process.readAllStandardError();
        EXPECT_TRUE(
            said.endsWith("pelvane: the lock that keeps Pelvane to one Dock cannot be made, so none is "
                          "started: there is no runtime folder to keep it in (XDG_RUNTIME_DIR)\n"))
            << said.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pelvane.layoutPath())) << "no Dock started";
    }
    Pelvane pelvane;
    QProcessEnvironment env = pelvane.environment();
    QString runtime = pelvane.home.filePath(QStringLiteral("runtime-"));
    runtime += QString(107 - int(qstrlen("/pelvane.socket")) - runtime.size(), u'r');
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess& first = pelvane.start(env);
    ASSERT_TRUE(pelvane.waitForLayout()) << first.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(runtime + QStringLiteral("/pelvane.lock")); }, startTimeout));
    QProcess& second = pelvane.start(env, {QStringLiteral("pelvane://next")});
    ASSERT_TRUE(second.waitForFinished(startTimeout));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(second.readAllStandardError(),
        QStringLiteral(
            "pelvane: the running Pelvane cannot take links at %1/pelvane.socket: the path is longer "
            "than a local socket's name may be (106 bytes)\n")
            .arg(runtime)
            .toUtf8());
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(Pelvane::endWith(first, SIGTERM)) << first.readAllStandardError().toStdString();
}

// A Dock held up right as it begins to listen (stopped here, as a loaded machine or a slow login holds
// one) takes the link once it goes on, longer after than a second start used to wait.
TEST(Executable, ALinkHandedToADockHeldUpAsItListensLands)
{
    Pelvane pelvane;
    ASSERT_TRUE(LayoutStore(QUrl::fromLocalFile(pelvane.layoutPath())).save(layoutOfDocks({"One", "Two"})));
    QProcess& first = pelvane.start();
    const QString socketPath = pelvane.socketPath();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socketPath); }, startTimeout))
        << first.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(first.processId()), SIGSTOP);

    QProcess& second = pelvane.start(pelvane.environment(), {QStringLiteral("pelvane://profile/2")});
    // Held past the 5 s a second start once waited.
    const bool gaveUp = second.waitForFinished(6000);
    ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
    EXPECT_FALSE(gaveUp) << second.readAllStandardError().toStdString();
    ASSERT_TRUE(second.waitForFinished(startTimeout));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return activeDockName(pelvane) == "Two"; }, startTimeout));
    EXPECT_TRUE(Pelvane::endWith(first, SIGTERM)) << first.readAllStandardError().toStdString();
}

// Whatever lies at the lock's path, a start neither blocks nor spins: a file nobody holds (empty, junk,
// left by a Dock that was killed) is taken over and the Dock runs until SIGTERM ends it; what cannot be
// a lock is said, and no Dock starts; a Dock that runs is left alone.
TEST(Executable, WhatLiesAtTheLocksPathIsReadOnlyAsALock)
{
    QTemporaryDir devices;
    const QString endless = pelvane::testing::endlessDevice(devices.path());
    enum class Outcome { runs, noLock, alreadyRunning };
    const struct {
        const char* what;
        std::function<void(const QString& path)> make;
        Outcome outcome;
        const char* kind; // what the start says lies there
    } cases[] = {
        {"a named pipe", [](const QString& path) { ASSERT_TRUE(pelvane::testing::makeTestPipe(path)); },
            Outcome::noLock, "a named pipe"},
        {"a link to an endless device", [&](const QString& path) { ASSERT_TRUE(QFile::link(endless, path)); },
            Outcome::noLock, "a link"},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, Outcome::noLock,
            "a folder"},
        {"an empty file", [](const QString& path) { pelvane::testing::writeTestFile(path, {}); },
            Outcome::runs},
        {"junk", [](const QString& path) { pelvane::testing::writeTestFile(path, "\x01\xff junk\n\n\n"); },
            Outcome::runs},
        {"a Dock that was killed",
            [](const QString& path) { pelvane::testing::writeTestFile(path, "2147483646\npelvane\n\n"); },
            Outcome::runs},
        {"a Dock that runs", [](const QString&) {}, Outcome::alreadyRunning},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Pelvane pelvane;
        const QString lockPath = pelvane.runtimeFolder() + QStringLiteral("/pelvane.lock");
        c.make(lockPath);
        SingleInstanceLock running(lockPath);
        if (c.outcome == Outcome::alreadyRunning) {
            ASSERT_EQ(running.tryLock(), SingleInstanceLock::Attempt::taken);
        }

        QProcess& process = pelvane.start();
        if (c.outcome == Outcome::runs) {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return process.state() != QProcess::Running || QFileInfo::exists(pelvane.socketPath());
                },
                startTimeout));
            ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
            EXPECT_TRUE(Pelvane::endWith(process, SIGTERM)) << process.readAllStandardError().toStdString();
            continue;
        }
        ASSERT_TRUE(process.waitForFinished(startTimeout));
        const QByteArray said = process.readAllStandardError();
        if (c.outcome == Outcome::alreadyRunning) {
            EXPECT_EQ(process.exitCode(), 0);
            EXPECT_EQ(said, "pelvane: Pelvane is already running\n");
            continue;
        }
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(said,
            QStringLiteral("pelvane: the lock that keeps Pelvane to one Dock cannot be made, so none is "
                           "started: \"%1\" cannot be a lock: it is %2, not a regular file\n")
                .arg(lockPath, QLatin1String(c.kind))
                .toUtf8());
        EXPECT_FALSE(QFileInfo::exists(pelvane.layoutPath())) << "no Dock started";
    }
}

// A start that waits on a step without end (a display server that takes the connection and never
// answers) ends by SIGTERM, with status 0.
TEST(Executable, SIGTERMEndsAStartThatWaitsOnTheDisplay)
{
    QTcpServer display;
    int number = 100;
    while (number < 200 && !display.listen(QHostAddress::LocalHost, quint16(6000 + number)))
        ++number;
    ASSERT_TRUE(display.isListening());
    Pelvane pelvane;
    QProcessEnvironment env = pelvane.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral("127.0.0.1:%1").arg(number));
    QProcess& process = pelvane.start(env);
    ASSERT_TRUE(display.waitForNewConnection(startTimeout)) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.state(), QProcess::Running);

    EXPECT_TRUE(Pelvane::endWith(process, SIGTERM))
        << "status " << process.exitCode() << " " << process.readAllStandardError().toStdString();
}

// A Dock that cannot listen for links (a folder at the socket's path) tells a start with links so at
// once, whether that start came before or after the Dock found out, instead of a minute's wait; the
// folder stays.
TEST(Executable, ADockThatCannotListenTellsALinkStartAtOnce)
{
    Pelvane pelvane;
    ASSERT_TRUE(QDir().mkpath(pelvane.socketPath() + QStringLiteral("/mine")));
    QProcess& first = pelvane.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return first.state() != QProcess::Running
                || QFileInfo::exists(pelvane.runtimeFolder() + QStringLiteral("/pelvane.lock"));
        },
        startTimeout));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();

    QElapsedTimer time;
    time.start();
    QProcess& second = pelvane.start(pelvane.environment(), {QStringLiteral("pelvane://next")});
    ASSERT_TRUE(second.waitForFinished(startTimeout));
    EXPECT_LT(time.elapsed(), 20'000) << "waited as for a Dock that would answer";
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_EQ(second.readAllStandardError(),
        QStringLiteral(
            "pelvane: the running Pelvane cannot take links at %1: a folder lies at the path, not a "
            "socket\n")
            .arg(pelvane.socketPath())
            .toUtf8());
    EXPECT_TRUE(QFileInfo::exists(pelvane.socketPath() + QStringLiteral("/mine")));
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(Pelvane::endWith(first, SIGTERM)) << first.readAllStandardError().toStdString();
}

TEST(Executable, ReplaceModeWritesOnlyAPreferencesFileThatExistsAndRestoresItOnTheWayOut)
{
    const auto plistFolder
        = [](const Pelvane& pelvane) { return pelvane.home.filePath(QStringLiteral("Library/Preferences")); };
    const auto read = [&](const Pelvane& pelvane, const char* key) {
        return PlistPreferencesDomain(QStringLiteral("com.apple.dock"), plistFolder(pelvane))
            .value(QString::fromLatin1(key));
    };
    const auto savedState = [](const Pelvane& pelvane) {
        QFile file(pelvane.home.filePath(QStringLiteral(".config/pelvane/pelvane.conf")));
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("nativeDockBeforeReplace");
    };

    {
        SCOPED_TRACE("no preferences file");
        Pelvane pelvane;
        ASSERT_TRUE(LayoutStore(QUrl::fromLocalFile(pelvane.layoutPath()))
                        .save(layoutOfDocks({"One"}, DockMode::replace)));
        QProcess& process = pelvane.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return savedState(pelvane); }, startTimeout))
            << process.readAllStandardError().toStdString();
        EXPECT_TRUE(Pelvane::endWith(process, SIGTERM));
        EXPECT_FALSE(savedState(pelvane)) << "restored on the way out";
        EXPECT_FALSE(QFileInfo::exists(pelvane.home.filePath(QStringLiteral("Library"))));
    }
    {
        SCOPED_TRACE("an XML preferences file");
        Pelvane pelvane;
        QDir().mkpath(plistFolder(pelvane));
        QFile plist(plistFolder(pelvane) + QStringLiteral("/com.apple.dock.plist"));
        ASSERT_TRUE(plist.open(QIODevice::WriteOnly));
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                    "<key>autohide</key><false/><key>tilesize</key><integer>48</integer></dict></plist>\n");
        plist.close();
        ASSERT_TRUE(LayoutStore(QUrl::fromLocalFile(pelvane.layoutPath()))
                        .save(layoutOfDocks({"One"}, DockMode::replace)));

        QProcess& process = pelvane.start();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return read(pelvane, "autohide") == PlistValue::boolean(true); }, startTimeout))
            << process.readAllStandardError().toStdString();
        EXPECT_EQ(read(pelvane, "autohide-delay"), PlistValue::real(1000));
        EXPECT_TRUE(Pelvane::endWith(process, SIGTERM));

        EXPECT_EQ(read(pelvane, "autohide"), PlistValue::boolean(false));
        EXPECT_FALSE(read(pelvane, "autohide-delay"));
        EXPECT_EQ(read(pelvane, "tilesize"), PlistValue::integer(48));
        ASSERT_TRUE(plist.open(QIODevice::ReadOnly));
        EXPECT_TRUE(plist.readAll().startsWith("<?xml")) << "it stays XML";
    }
}

namespace {

// The files and folders in `folder`, hidden ones too, sorted.
QStringList entriesIn(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A layout that is a named pipe (the start blocked in its open) or a link to a device that reads
// without end (the start read until the memory ran out): the Dock starts from its first layout, takes
// links from later starts, ends by SIGTERM with status 0, and leaves the pipe or the link as it was.
TEST(Executable, ALayoutThatIsNoRegularFileLeavesTheDockRunningAndIsNotReplaced)
{
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a link to an endless device");
        Pelvane pelvane;
        const QString folder = QFileInfo(pelvane.layoutPath()).path();
        QDir().mkpath(folder);
        const QString device = pelvane::testing::endlessDevice(pelvane.home.path());
        if (pipe) {
            ASSERT_TRUE(pelvane::testing::makeTestPipe(pelvane.layoutPath()));
        } else {
            ASSERT_TRUE(QFile::link(device, pelvane.layoutPath()));
        }
        const mode_t type = pelvane::testing::fileType(pelvane.layoutPath());

        QProcess& process = pelvane.start();
        const QString socketPath = pelvane.socketPath();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return process.state() != QProcess::Running || QFileInfo::exists(socketPath); },
            startTimeout));
        ASSERT_EQ(process.state(), QProcess::Running) << process.readAllStandardError().toStdString();
        QProcess& second = pelvane.start(pelvane.environment(), {QStringLiteral("pelvane://next")});
        ASSERT_TRUE(second.waitForFinished(startTimeout));
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

        EXPECT_TRUE(Pelvane::endWith(process, SIGTERM))
            << "status " << process.exitCode() << " " << process.readAllStandardError().toStdString();
        EXPECT_EQ(pelvane::testing::fileType(pelvane.layoutPath()), type);
        EXPECT_EQ(entriesIn(folder), QStringList {"layout.json"});
        if (!pipe) {
            EXPECT_EQ(pelvane::testing::fileType(device), S_IFCHR);
        }
    }
}

// Saves killed between their write and their rename left their new files beside the program's files;
// the next start removes them, and only them: not another program's files beside its own, and not the
// new file of a save that still goes on (the AI tool's status line writes without the Dock).
TEST(Executable, AStartRemovesWhatKilledSavesLeftBehind)
{
    Pelvane pelvane;
    const QString data = QFileInfo(pelvane.layoutPath()).path();
    const QString config = pelvane.home.filePath(QStringLiteral(".config/pelvane"));
    const QString autostart = pelvane.home.filePath(QStringLiteral(".config/autostart"));
    pelvane::testing::writeTestFile(pelvane.layoutPath(), compactLayout());
    {
        pelvane::testing::HeldWrite killed(pelvane.layoutPath(), QStringLiteral("{}"));
        ASSERT_TRUE(killed.isHeld());
    }
    ASSERT_EQ(entriesIn(data).size(), 2) << entriesIn(data).join(u' ').toStdString();
    pelvane::testing::writeTestFile(
        config + QStringLiteral("/.pelvane.conf.pelvane-new-q1w2e3"), "[General]\n");
    pelvane::testing::writeTestFile(
        autostart + QStringLiteral("/.pelvane.desktop.pelvane-new-zz0000"), "[Desktop Entry]\n");
    pelvane::testing::writeTestFile(
        autostart + QStringLiteral("/.other.desktop.pelvane-new-zz0000"), "[Desktop Entry]\n");
    // The AI tool's settings, which the program changes when it connects the status line.
    const QString claude = pelvane.home.filePath(QStringLiteral(".claude"));
    pelvane::testing::writeTestFile(claude + QStringLiteral("/.settings.json.pelvane-new-a1b2c3"), "{}");
    pelvane::testing::writeTestFile(claude + QStringLiteral("/.other.json.pelvane-new-a1b2c3"), "{}");
    // The user's own files, and what earlier versions' saves left (which looks the same), stay.
    const QStringList usersData = {QStringLiteral(".layout.json.bak"), QStringLiteral(".layout.json.backup"),
        QStringLiteral(".layout.json.orig"), QStringLiteral(".my.secret"),
        QStringLiteral(".layout.json.k3j9zz")};
    for (const QString& name : usersData)
        pelvane::testing::writeTestFile(data + u'/' + name, "mine");
    pelvane::testing::writeTestFile(config + QStringLiteral("/.pelvane.conf.old"), "mine");
    pelvane::testing::writeTestFile(data + QStringLiteral("/icons/.icon.png.orig12"), "mine");
    pelvane::testing::HeldWrite goingOn(data + QStringLiteral("/limits.json"), QStringLiteral("{}"));
    ASSERT_TRUE(goingOn.isHeld());
    const QStringList dataBefore = entriesIn(data);

    QProcessEnvironment env = pelvane.environment();
    env.insert(QStringLiteral("PELVANE_LAYOUT"), QStringLiteral("1"));
    QProcess& process = pelvane.start(env);
    const QString socketPath = pelvane.socketPath();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return process.state() != QProcess::Running || QFileInfo::exists(socketPath); }, startTimeout));
    EXPECT_TRUE(Pelvane::endWith(process, SIGTERM)) << process.readAllStandardError().toStdString();

    QStringList dataAfter = entriesIn(data);
    for (const QString& name : usersData) {
        EXPECT_TRUE(dataAfter.contains(name)) << name.toStdString();
        dataAfter.removeAll(name);
    }
    EXPECT_TRUE(QFileInfo::exists(config + QStringLiteral("/.pelvane.conf.old")));
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/icons/.icon.png.orig12")));
    dataAfter.removeAll(QStringLiteral("icons"));
    EXPECT_EQ(dataAfter.size(), 2) << dataAfter.join(u' ').toStdString();
    EXPECT_TRUE(dataAfter.contains(QStringLiteral("layout.json")));
    EXPECT_TRUE(dataAfter.filter(QStringLiteral(".limits.json.")).size() == 1)
        << "the save going on keeps its file";
    EXPECT_TRUE(dataBefore.contains(dataAfter.filter(QStringLiteral(".limits.json.")).value(0)));
    EXPECT_FALSE(entriesIn(config).contains(QStringLiteral(".pelvane.conf.pelvane-new-q1w2e3")));
    EXPECT_EQ(entriesIn(autostart), QStringList {".other.desktop.pelvane-new-zz0000"});
    EXPECT_EQ(entriesIn(claude), QStringList {".other.json.pelvane-new-a1b2c3"});
    const auto layout = pelvane.storedLayout(pelvane.layoutPath());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->activeProfile().name, QStringLiteral("Work"));
}

// The base-directory rules say a relative XDG_DATA_HOME or XDG_CONFIG_HOME is ignored: the Dock
// takes the user's layout and settings from the default folders, and makes nothing in the folder it
// was started from.
TEST(Executable, RelativeBaseDirectoriesAreIgnored)
{
    Pelvane pelvane;
    pelvane::testing::writeTestFile(pelvane.layoutPath(), compactLayout());
    QTemporaryDir startedFrom;
    QProcessEnvironment env = pelvane.environment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("config"));
    auto* process = new QProcess;
    process->setWorkingDirectory(startedFrom.path());
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(PELVANE_EXECUTABLE), QStringList());
    const std::unique_ptr<QProcess> owned(process);
    ASSERT_TRUE(process->waitForStarted(startTimeout));

    const QString conf = pelvane.home.filePath(QStringLiteral(".config/pelvane/pelvane.conf"));
    const auto seen = [&] {
        QFile file(conf);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("hasSeenWelcome=true");
    };
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return process->state() != QProcess::Running || seen(); }, startTimeout))
        << process->readAllStandardError().toStdString();
    EXPECT_TRUE(Pelvane::endWith(*process, SIGTERM)) << process->readAllStandardError().toStdString();
    EXPECT_EQ(entriesIn(startedFrom.path()), QStringList());
    EXPECT_EQ(activeDockName(pelvane), QStringLiteral("Work")) << "the user's layout was read";
}

// A home whose path is no UTF-8 cannot be named in the program's file names: it is refused at the
// start, named, and nothing is made beside it.
TEST(Executable, AHomeWhosePathIsNoUtf8IsRefused)
{
    Pelvane pelvane;
    const QByteArray home = QFile::encodeName(pelvane.home.path()) + "/zo\xeb";
    ASSERT_EQ(::mkdir(home.constData(), 0700), 0);
    // Qt cannot remove it with the rest of the temporary folder.
    const auto removeHome = qScopeGuard([&] { ::rmdir(home.constData()); });
    // The environment of a process is text to Qt, which cannot hold this path: a shell puts it in.
    QProcessEnvironment env = pelvane.environment();
    env.insert(QStringLiteral("PARENT"), pelvane.home.path());
    auto& process = pelvane.start(env,
        {QStringLiteral("-c"), QStringLiteral(R"sh(HOME="$(printf '%s/zo\353' "$PARENT")" exec "$0")sh"),
            QStringLiteral(PELVANE_EXECUTABLE)},
        QStringLiteral("/bin/sh"));
    ASSERT_TRUE(process.waitForFinished(startTimeout));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(process.readAllStandardError(),
        "pelvane: the home folder (HOME is \"" + pelvane.home.path().toUtf8()
            + "/zo\xef\xbf\xbd\") cannot hold Pelvane's files: its path is not valid UTF-8\n");
    // The names as bytes: Qt cannot name a file whose name is no UTF-8.
    const auto namesIn = [](const QByteArray& folder) {
        QList<QByteArray> names;
        if (DIR* dir = ::opendir(folder.constData())) {
            while (const dirent* entry = ::readdir(dir))
                if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                    names << QByteArray(entry->d_name);
            ::closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    EXPECT_EQ(namesIn(QFile::encodeName(pelvane.home.path())), QList<QByteArray>({"runtime", "zo\xeb"}))
        << "nothing made beside the home";
    EXPECT_EQ(namesIn(home), QList<QByteArray>()) << "nor in it";
}
