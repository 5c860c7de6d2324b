#include "app/URLServer.h"
#include "app/URLForwarder.h"

#include "support/ManualClock.h"
#include "support/ManualScheduler.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

constexpr int waitLimit = 10'000;

// A client of the server: what it sent, everything it was answered, and whether it is still connected.
class Client {
public:
    explicit Client(const QString& path)
    {
        QObject::connect(&m_socket, &QLocalSocket::readyRead, [this] { m_answer += m_socket.readAll(); });
        m_socket.connectToServer(path);
    }

    bool waitConnected()
    {
        return QTest::qWaitFor(
            [this] { return m_socket.state() == QLocalSocket::ConnectedState; }, waitLimit);
    }
    void send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    // Waits until the server has closed the connection; what it answered.
    QByteArray waitClosed()
    {
        const bool closed = QTest::qWaitFor(
            [this] { return m_socket.state() == QLocalSocket::UnconnectedState; }, waitLimit);
        EXPECT_TRUE(closed) << "the server kept the connection open";
        m_answer += m_socket.readAll();
        return m_answer;
    }
    // Waits until the server has answered a whole line, then closes the connection as a forwarder
    // does; what it answered.
    QByteArray waitAnswered()
    {
        const bool answered = QTest::qWaitFor(
            [this] {
                m_answer += m_socket.readAll();
                return m_answer.contains('\n') || m_socket.state() == QLocalSocket::UnconnectedState;
            },
            waitLimit);
        EXPECT_TRUE(answered) << "the server neither answered nor closed the connection";
        m_socket.abort();
        return m_answer;
    }
    bool isConnected() const { return m_socket.state() == QLocalSocket::ConnectedState; }
    QByteArray answer() const { return m_answer; }

private:
    QLocalSocket m_socket;
    QByteArray m_answer;
};

class URLServerTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ManualClock clock;
    ManualScheduler scheduler {clock};
    URLServer server {scheduler};
    QList<QStringList> received;

    QString path() const { return dir.filePath(QStringLiteral("pelvane.socket")); }

    void SetUp() override
    {
        QObject::connect(
            &server, &URLServer::received, [this](const QStringList& urls) { received << urls; });
        ASSERT_TRUE(server.listen(path()));
    }

    std::unique_ptr<Client> connected()
    {
        auto client = std::make_unique<Client>(path());
        EXPECT_TRUE(client->waitConnected());
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.connectionCount() > 0; }, waitLimit));
        return client;
    }

    // Sends the bytes on a connection of their own; what the server answered before it closed.
    QByteArray exchange(const QByteArray& bytes)
    {
        auto client = connected();
        client->send(bytes);
        return client->waitClosed();
    }
};

QByteArray lines(int count, qsizetype length = 12)
{
    QByteArray message;
    for (int i = 0; i < count; ++i)
        message += QByteArray(length, 'a' + char(i % 26)) + '\n';
    return message + '\n';
}

} // namespace

TEST_F(URLServerTest, MessagesArePassedOnWholeAndAnswered)
{
    EXPECT_EQ(exchange("pelvane://profile/Work\npelvane://next\n\n"), "ok\n");
    EXPECT_EQ(exchange("pelvane://previous\r\n\r\nignored after the end\n\n"), "ok\n");
    EXPECT_EQ(exchange("\n"), "ok\n");

    auto client = connected();
    client->send("pelvane://pro");
    QTest::qWait(0);
    client->send("file/2\n");
    client->send("\n");
    EXPECT_EQ(client->waitClosed(), "ok\n");

    EXPECT_EQ(received,
        (QList<QStringList> {{"pelvane://profile/Work", "pelvane://next"}, {"pelvane://previous"}, {},
            {"pelvane://profile/2"}}));
}

// A message over a limit is answered with the limit it broke, and none of its links is passed on.
TEST_F(URLServerTest, AMessageOverALimitIsRefusedInWordsAndPassesNothingOn)
{
    const struct {
        const char* name;
        QByteArray message;
        QByteArray answer;
    } cases[] = {
        {"longest line", lines(1, URLServer::maximumLineLength), "ok\n"},
        {"line too long", lines(1, URLServer::maximumLineLength + 1), "refused line-too-long 8192\n"},
        {"endless line", QByteArray(64 * 1024, 'x'), "refused line-too-long 8192\n"},
        {"a link of 131,000 characters", "pelvane://profile/" + QByteArray(131'000, 'x') + "\n\n",
            "refused line-too-long 8192\n"},
        {"most links", lines(URLServer::maximumURLs), "ok\n"},
        {"too many links", lines(URLServer::maximumURLs + 1), "refused too-many-links 64\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        auto client = connected();
        client->send(c.message);
        EXPECT_EQ(client->waitAnswered(), c.answer);
        EXPECT_EQ(received.size(), c.answer == "ok\n" ? 1 : 0);
    }
    // The refused connections are gone once their clients closed them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.connectionCount() == 0; }, waitLimit));
}

// A client that reads no answer and goes on sending is cut off after the idle time-out.
TEST_F(URLServerTest, ARefusedClientThatGoesOnSendingIsClosedAfterTheIdleTimeOut)
{
    auto client = connected();
    client->send(lines(URLServer::maximumURLs + 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->answer().contains('\n'); }, waitLimit));
    client->send("pelvane://next\n");
    // A whole exchange on another connection: the bytes sent before it have been read by then.
    EXPECT_EQ(exchange("probe\n\n"), "ok\n");
    scheduler.advance(URLServer::idleTimeout - 1ms);
    client->send("pelvane://next\n");
    EXPECT_EQ(exchange("probe\n\n"), "ok\n");
    EXPECT_TRUE(client->isConnected());
    scheduler.advance(1ms);
    EXPECT_EQ(client->waitClosed(), "refused too-many-links 64\n");
    EXPECT_EQ(received, (QList<QStringList> {{"probe"}, {"probe"}}));
}

TEST_F(URLServerTest, SurplusConnectionsAreClosed)
{
    std::vector<std::unique_ptr<Client>> open;
    for (int i = 0; i < URLServer::maximumConnections; ++i)
        open.push_back(connected());
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connectionCount() == URLServer::maximumConnections; }));

    Client surplus(path());
    surplus.send("pelvane://next\n\n");
    EXPECT_EQ(surplus.waitClosed(), "");
    EXPECT_TRUE(received.isEmpty());

    open.pop_back();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.connectionCount() < URLServer::maximumConnections; }));
    EXPECT_EQ(exchange("pelvane://next\n\n"), "ok\n") << "room again";
}

TEST_F(URLServerTest, IdleConnectionsAreClosedAndEveryBytePutsThatOff)
{
    auto busy = connected();
    busy->send("pelvane://next\n");
    auto idle = connected();
    idle->send("pelvane://previous\n");
    // A whole exchange on another connection: the bytes sent before it have been read by then.
    EXPECT_EQ(exchange("probe\n\n"), "ok\n");

    scheduler.advance(URLServer::idleTimeout - 1ms);
    busy->send("pelvane://profile/2\n");
    EXPECT_EQ(exchange("probe\n\n"), "ok\n");
    scheduler.advance(1ms);

    EXPECT_EQ(idle->waitClosed(), "");
    EXPECT_TRUE(busy->isConnected());
    busy->send("\n");
    EXPECT_EQ(busy->waitClosed(), "ok\n");
    EXPECT_EQ(
        received, (QList<QStringList> {{"probe"}, {"probe"}, {"pelvane://next", "pelvane://profile/2"}}));
}

namespace {

// A socket bound at `path` and closed without removing its file, as a Dock that was killed leaves it.
bool leaveSocketFile(const QString& path)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

} // namespace

// Only a socket at the path is removed to listen there; anything else stays, the listen says in words
// what lies there, and later starts can read it until a listen succeeds.
TEST(URLServerListen, WhatLiesAtThePathIsRemovedOnlyWhenItIsASocket)
{
    const struct {
        const char* what;
        std::function<bool(const QString& path)> make;
        std::optional<QString> says;
        mode_t leftAs;
    } cases[] = {
        {"a socket a killed Dock left", leaveSocketFile, std::nullopt, S_IFSOCK},
        {"a folder", [](const QString& path) { return QDir().mkpath(path + QStringLiteral("/inside")); },
            QStringLiteral("a folder lies at the path, not a socket"), S_IFDIR},
        {"a file", [](const QString& path) { return QFile(path).open(QIODevice::WriteOnly); },
            QStringLiteral("a file lies at the path, not a socket"), S_IFREG},
        {"a named pipe", pelvane::testing::makeTestPipe,
            QStringLiteral("a named pipe lies at the path, not a socket"), S_IFIFO},
        {"a link", [](const QString& path) { return QFile::link(path + QStringLiteral(".elsewhere"), path); },
            QStringLiteral("a link lies at the path, not a socket"), S_IFLNK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvane.socket"));
        ASSERT_TRUE(c.make(path));
        ManualClock clock;
        ManualScheduler scheduler(clock);
        URLServer server(scheduler);
        const auto listening = server.listen(path);
        EXPECT_EQ(listening ? std::nullopt : std::optional(listening.error()), c.says);
        EXPECT_EQ(URLServer::failure(path), c.says) << "what a later start reads";
        EXPECT_EQ(pelvane::testing::fileType(path), c.leftAs);
        if (!c.says)
            continue;
        // Taken away, the path serves the next Dock, which forgets the failure.
        ASSERT_TRUE(c.leftAs == S_IFDIR ? QDir(path).removeRecursively() : QFile::remove(path));
        URLServer next(scheduler);
        EXPECT_TRUE(next.listen(path));
        EXPECT_EQ(URLServer::failure(path), std::nullopt);
    }
}

// The longest path a server takes is the longest Qt's local sockets take: a path one byte longer is
// said to be too long at once, rather than waited for.
TEST(URLServerListen, TheLongestPathIsTheLongestQtTakes)
{
    QTemporaryDir dir;
    for (const qsizetype length : {100, 106, 107, 108, 109}) {
        SCOPED_TRACE(length);
        QString path = dir.filePath(QStringLiteral("s"));
        path += QString(length - path.size(), u'x');
        ASSERT_EQ(QFile::encodeName(path).size(), length);
        QLocalServer qt;
        const bool qtListens = qt.listen(path);
        qt.close();
        EXPECT_EQ(!URLServer::unusablePath(path), qtListens);

        ManualClock clock;
        ManualScheduler scheduler(clock);
        URLServer server(scheduler);
        const auto listening = server.listen(path);
        EXPECT_EQ(listening.has_value(), qtListens);
        if (!listening) {
            EXPECT_EQ(listening.error(),
                QStringLiteral("the path is longer than a local socket's name may be (106 bytes)"));
            continue;
        }
        QStringList received;
        QObject::connect(&server, &URLServer::received, [&](const QStringList& urls) { received = urls; });
        // The forwarder waits without an event loop; the server answers from this thread's.
        URLForwarder::Outcome outcome {};
        std::unique_ptr<QThread> forwarder(QThread::create([&] {
            outcome = URLForwarder::forward(path, URLForwarder::message({"pelvane://next"}),
                std::chrono::milliseconds(waitLimit), [] { return true; });
        }));
        forwarder->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return forwarder->isFinished(); }, waitLimit));
        forwarder->wait();
        EXPECT_EQ(outcome.kind, URLForwarder::Outcome::Kind::taken);
        EXPECT_EQ(received, QStringList {"pelvane://next"});
    }
}

TEST(URLForwarder, ArgumentsThatWouldBreakTheMessageAreLeftOut)
{
    EXPECT_EQ(URLForwarder::message({}), "");
    EXPECT_EQ(URLForwarder::message({"", "a\nb", "c\rd"}), "");
    EXPECT_EQ(URLForwarder::message({"pelvane://next", "", "pelvane://profile/\u00e9"}),
        "pelvane://next\npelvane://profile/\xc3\xa9\n\n");
}

namespace {

// A running Dock's socket served from a thread of its own, since the forwarder waits without an event
// loop: takes one connection, reads one whole message, and answers "ok" once told to.
class DockSocket {
public:
    explicit DockSocket(const QString& path)
    {
        m_listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        m_ready = ::bind(m_listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
            && ::listen(m_listening, 4) == 0;
        m_thread = std::thread([this] { serve(); });
    }
    ~DockSocket()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_all();
        ::shutdown(m_listening, SHUT_RDWR);
        m_thread.join();
        ::close(m_listening);
    }

    bool isReady() const { return m_ready; }
    void answer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_answer = true;
        }
        m_changed.notify_all();
    }
    QByteArray received()
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    void serve()
    {
        const int connection = ::accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        QByteArray bytes;
        char buffer[256];
        while (!bytes.endsWith("\n\n")) {
            const ssize_t count = ::read(connection, buffer, sizeof buffer);
            if (count <= 0)
                break;
            bytes.append(buffer, count);
        }
        std::unique_lock lock(m_mutex);
        m_received = bytes;
        m_changed.wait(lock, [this] { return m_answer || m_ending; });
        if (m_answer) {
            const ssize_t written = ::write(connection, "ok\n", 3);
            EXPECT_EQ(written, 3);
        }
        ::close(connection);
    }

    int m_listening = -1;
    bool m_ready = false;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_answer = false;
    bool m_ending = false;
    QByteArray m_received;
};

} // namespace

// A Dock stopped or busy right after it took the lock (a slow login, a loaded machine) is waited for
// as long as it is there: the link is handed over whenever it answers.
TEST(URLForwarder, WaitsForTheDockAsLongAsItRuns)
{
    const struct {
        const char* what;
        int listensAtLook; // at which look at the Dock its socket appears
        int answersAtLook; // and at which one it answers
    } cases[] = {
        {"listening, answering late", 0, 4},
        {"listening late, answering at once", 4, 4},
        {"listening late, answering later", 3, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvane.socket"));
        std::unique_ptr<DockSocket> dock;
        int looks = 0;
        const auto look = [&] {
            if (looks == c.listensAtLook) {
                dock = std::make_unique<DockSocket>(path);
                EXPECT_TRUE(dock->isReady());
            }
            if (looks == c.answersAtLook)
                dock->answer();
            ++looks;
            return true;
        };
        if (c.listensAtLook == 0)
            look();
        const QByteArray message = URLForwarder::message({"pelvane://next"});
        EXPECT_EQ(URLForwarder::forward(path, message, 60s, look).kind, URLForwarder::Outcome::Kind::taken);
        EXPECT_GT(looks, c.answersAtLook);
        ASSERT_TRUE(dock);
        EXPECT_EQ(dock->received(), message);
    }
}

// Once the Dock that holds the lock is gone, or after the time-out, the second start gives up at once.
TEST(URLForwarder, GivesUpWhenTheDockIsGoneOrTheTimeIsUp)
{
    const struct {
        const char* what;
        bool listening;
        int runsForLooks; // then the Dock is gone
        std::chrono::milliseconds timeout;
    } cases[] = {
        {"a silent Dock that ends", true, 3, 60s},
        {"a Dock that ends before it listens", false, 3, 60s},
        {"a silent Dock that runs on", true, std::numeric_limits<int>::max(), 1s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvane.socket"));
        std::optional<DockSocket> dock;
        if (c.listening)
            dock.emplace(path);
        int looks = 0;
        const auto look = [&] { return looks++ < c.runsForLooks; };
        EXPECT_EQ(
            URLForwarder::forward(path, URLForwarder::message({"pelvane://next"}), c.timeout, look).kind,
            URLForwarder::Outcome::Kind::unanswered);
        if (c.runsForLooks < std::numeric_limits<int>::max()) {
            EXPECT_EQ(looks, c.runsForLooks + 1) << "looked again after the Dock was gone";
        }
    }
}

// A message the running Dock refuses is said at once, with the limit it broke: the second start does
// not wait for an answer that never comes.
TEST(URLForwarder, ARefusalIsToldAtOnceWithItsLimit)
{
    QStringList tooMany;
    for (int i = 0; i <= URLServer::maximumURLs; ++i)
        tooMany << QStringLiteral("pelvane://profile/%1").arg(i);
    const struct {
        const char* name;
        QStringList links;
        const char* reason;
    } cases[] = {
        {"65 links", tooMany, "there are more than 64 links"},
        {"a link of 131,000 characters", {QStringLiteral("pelvane://profile/") + QString(131'000, u'x')},
            "a link is longer than 8192 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pelvane.socket"));
        ManualClock clock;
        ManualScheduler scheduler(clock);
        URLServer server(scheduler);
        int passedOn = 0;
        QObject::connect(&server, &URLServer::received, [&passedOn] { ++passedOn; });
        ASSERT_TRUE(server.listen(path));

        // The forwarder waits without an event loop; the server's runs here meanwhile.
        std::atomic<bool> done = false;
        URLForwarder::Outcome outcome {URLForwarder::Outcome::Kind::taken, {}};
        std::thread second([&] {
            outcome = URLForwarder::forward(path, URLForwarder::message(c.links), 60s, [] { return true; });
            done = true;
        });
        const bool ended = QTest::qWaitFor([&] { return done.load(); }, 60'000);
        second.join();
        ASSERT_TRUE(ended);
        EXPECT_EQ(outcome.kind, URLForwarder::Outcome::Kind::refused);
        EXPECT_EQ(outcome.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(passedOn, 0);
    }
}

TEST(URLForwarder, RefusalsAreReadIntoTheUsersWords)
{
    EXPECT_EQ(URLForwarder::refusalReason("refused too-many-links 64"), "there are more than 64 links");
    EXPECT_EQ(URLForwarder::refusalReason("refused line-too-long 8192"), "a link is longer than 8192 bytes");
    // A limit this start does not know of, from another version of the Dock.
    EXPECT_EQ(URLForwarder::refusalReason("refused too-many-bytes 1"), "it did not say why");
    EXPECT_EQ(URLForwarder::refusalReason("refused"), "it did not say why");
    EXPECT_EQ(URLForwarder::refusalReason("refused too-many-links lots"), "it did not say why");
}
