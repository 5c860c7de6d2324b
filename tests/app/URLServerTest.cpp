#include "app/URLServer.h"
#include "app/URLForwarder.h"

#include "support/ManualClock.h"
#include "support/ManualScheduler.h"

#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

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
    bool isConnected() const { return m_socket.state() == QLocalSocket::ConnectedState; }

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

TEST_F(URLServerTest, AConnectionOverALimitIsClosedAndPassesNothingOn)
{
    const struct {
        const char* name;
        QByteArray message;
        bool taken;
    } cases[] = {
        {"longest line", lines(1, URLServer::maximumLineLength), true},
        {"line too long", lines(1, URLServer::maximumLineLength + 1), false},
        {"endless line", QByteArray(64 * 1024, 'x'), false},
        {"most links", lines(URLServer::maximumURLs), true},
        {"too many links", lines(URLServer::maximumURLs + 1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        EXPECT_EQ(exchange(c.message), c.taken ? "ok\n" : "");
        EXPECT_EQ(received.size(), c.taken ? 1 : 0);
    }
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

TEST(URLServerListen, ALeftoverSocketFileIsReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pelvane.socket"));
    {
        ManualClock clock;
        ManualScheduler scheduler(clock);
        URLServer crashed(scheduler);
        ASSERT_TRUE(crashed.listen(path));
    }
    QFile leftover(path);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    ManualClock clock;
    ManualScheduler scheduler(clock);
    URLServer server(scheduler);
    EXPECT_TRUE(server.listen(path));
}

TEST(URLForwarder, ArgumentsThatWouldBreakTheMessageAreLeftOut)
{
    EXPECT_EQ(URLForwarder::message({}), "");
    EXPECT_EQ(URLForwarder::message({"", "a\nb", "c\rd"}), "");
    EXPECT_EQ(URLForwarder::message({"pelvane://next", "", "pelvane://profile/\u00e9"}),
        "pelvane://next\npelvane://profile/\xc3\xa9\n\n");
}
