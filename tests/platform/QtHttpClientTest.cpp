/*
 * Runs the HTTP client against a server on the loopback interface and checks what reaches the
 * caller: status, body, truncation or an error. Bytes travel in real time through the Qt event
 * loop, while the fixture's request time-outs count on a manual clock that moves when a test
 * advances it. A slow machine therefore cannot trigger a time-out by accident. The teardown test
 * stands apart from the fixture, because it has to choose the order in which client and scheduler
 * are destroyed.
 */
#include "platform/linux/QtHttpClient.h"

#include "platform/Scheduler.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/QtPrinters.h"

#include <QTemporaryFile>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace pelvane {
namespace {

using namespace std::chrono_literals;

class QtHttpClientTest : public ::testing::Test {
protected:
    // Sends a GET and waits for its answer.
    HttpClient::Result get(HttpRequest request)
    {
        std::optional<HttpClient::Result> result;
        client.get(request, &context, [&](HttpClient::Result r) { result = std::move(r); });
        // The wait is bounded in real time. If it runs out, the test fails here and the caller
        // gets an error in place of an empty optional.
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, patienceMs));
        return result.value_or(std::unexpected(Error {"no answer"}));
    }
    HttpRequest request(const QByteArray& path, qint64 maximumBytes = 1024 * 1024)
    {
        return {QUrl(server.url(path)), {}, 10s, maximumBytes};
    }

    // The order matters: members are destroyed from the last to the first, so the client goes
    // before the scheduler and clock it was built on.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    QtHttpClient client {scheduler};
    LoopbackHttpServer server;
    QObject context;
};

TEST_F(QtHttpClientTest, AnErrorStatusStillBringsItsBody)
{
    server.route("/gone", LoopbackHttpServer::reply(404, "text/html", "<p>missing</p>"));
    const auto result = get(request("/gone"));
    ASSERT_TRUE(result.has_value()) << result.error().description.toStdString();
    EXPECT_EQ(result->status, 404);
    EXPECT_EQ(result->body, QByteArray("<p>missing</p>"));
    EXPECT_FALSE(result->truncated);
}

TEST_F(QtHttpClientTest, RedirectsAreFollowedUpToFive)
{
    // /r0 leads to /r1 and so on up to /r6, which answers. From /r1 that makes five redirects, the
    // most allowed; from /r0 it makes six, and the request fails.
    for (int i = 0; i < 6; ++i)
        server.route("/r" + QByteArray::number(i),
            LoopbackHttpServer::reply(302, "text/html", "moved", "/r" + QByteArray::number(i + 1)));
    server.route("/r6", LoopbackHttpServer::reply(200, "text/plain", "end"));

    const auto five = get(request("/r1"));
    ASSERT_TRUE(five.has_value());
    EXPECT_EQ(five->body, QByteArray("end"));
    EXPECT_FALSE(get(request("/r0")).has_value());
}

TEST_F(QtHttpClientTest, OnlyHttpAndHttpsAreFetched)
{
    // The file exists and can be read, so a failure comes from the refused scheme and not from a
    // missing target.
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("secret");
    file.flush();
    server.route("/to-file",
        LoopbackHttpServer::reply(301, "text/html", "", QUrl::fromLocalFile(file.fileName()).toEncoded()));

    for (const QUrl& url :
        {QUrl::fromLocalFile(file.fileName()), QUrl("ftp://127.0.0.1/x"), QUrl("data:,secret")}) {
        SCOPED_TRACE(url.toString().toStdString());
        EXPECT_FALSE(get({url, {}, 10s, 1024}).has_value());
    }
    // The same file reached through a redirect: the scheme must be checked again for the target,
    // not just for the URL the caller gave.
    const auto redirected = get(request("/to-file"));
    EXPECT_FALSE(redirected.has_value() && redirected->body.contains("secret"));
    EXPECT_FALSE(redirected.has_value());
}

TEST_F(QtHttpClientTest, AHungServerFailsAtTheTimeOut)
{
    server.route("/hang", LoopbackHttpServer::hanging());
    std::optional<HttpClient::Result> result;
    client.get(request("/hang"), &context, [&](HttpClient::Result r) { result = std::move(r); });
    // The clock is moved once the server has the request, so the time-out strikes an exchange that
    // is under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests("/hang") == 1; }, patienceMs));
    // One millisecond short of the 10 s. The events are processed so that an answer given too
    // early would show.
    scheduler.advance(9999ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(result.has_value());
    scheduler.advance(1ms);
    // No event loop turn comes between: the failure must be delivered from within the advance
    // itself.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
}

TEST_F(QtHttpClientTest, AnEndlessBodyIsCutAtTheCap)
{
    server.route("/endless", LoopbackHttpServer::endless("application/octet-stream"));
    const auto result = get(request("/endless", 300'000));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->truncated);
    // Exactly the cap: bytes that arrived beyond it in the same chunk are dropped.
    EXPECT_EQ(result->body.size(), 300'000);
    EXPECT_EQ(result->status, 200);

    // The cut stream no longer keeps the client busy: the next request is answered.
    server.route("/after", LoopbackHttpServer::reply(200, "text/plain", "after"));
    const auto after = get(request("/after"));
    ASSERT_TRUE(after.has_value()) << after.error().description.toStdString();
    EXPECT_EQ(after->body, QByteArray("after"));
}

TEST_F(QtHttpClientTest, ABodyOfExactlyTheCapIsWhole)
{
    // The boundary case: reaching the cap is not exceeding it, so 1000 bytes under a cap of 1000
    // are not marked as truncated.
    server.route("/exact", LoopbackHttpServer::reply(200, "text/plain", QByteArray(1000, 'x')));
    const auto result = get(request("/exact", 1000));
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->truncated);
    EXPECT_EQ(result->body.size(), 1000);
}

TEST_F(QtHttpClientTest, NoAnswerReachesADestroyedContext)
{
    server.route("/late", LoopbackHttpServer::reply(200, "text/plain", "late"));
    bool called = false;
    {
        // Destroyed before the event loop turns again, so the answer cannot have arrived while it
        // lived.
        QObject gone;
        client.get(request("/late"), &gone, [&](HttpClient::Result) { called = true; });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests("/late") == 1; }, patienceMs));
    // A second exchange on the same route gives the first answer time to come in; without it, a
    // completion called late would go unnoticed.
    const auto after = get(request("/late"));
    EXPECT_TRUE(after.has_value());
    EXPECT_FALSE(called);
}

// The client and the application's scheduler go, in either order, while requests wait on a server
// that never answers (and one refused request waits for its turn): no answer comes, and when the
// client goes it lets go at once of everything its callers handed it.
TEST(QtHttpClientTeardown, GoesWithRequestsPendingWhateverGoesFirst)
{
    LoopbackHttpServer server;
    server.route("/hang", LoopbackHttpServer::hanging());
    for (const bool clientFirst : {true, false}) {
        SCOPED_TRACE(clientFirst ? "client first" : "scheduler first");
        // Each completion holds a copy, so the use count shows how many completions are still
        // kept. A count of 1 means that just this variable is left.
        const auto held = std::make_shared<int>(0);
        int answers = 0;
        // Outlives the client in both rounds, so the missing answers cannot be put down to a
        // destroyed context.
        const QObject context;
        auto scheduler = std::make_unique<TimerScheduler>();
        auto client = std::make_unique<QtHttpClient>(*scheduler);
        const auto get = [&](const QString& url) {
            client->get(
                {QUrl(url), {}, 10s, 1024}, &context, [held, &answers](HttpClient::Result) { ++answers; });
        };
        // The server serves both rounds and its count goes on: the second round starts at 2 and
        // waits for 4.
        const int before = server.requests("/hang");
        get(server.url("/hang"));
        get(server.url("/hang"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests("/hang") == before + 2; }, patienceMs));
        get(QStringLiteral("ftp://127.0.0.1/x")); // answered at the next turn of the event loop
        if (clientFirst) {
            client.reset();
            EXPECT_EQ(held.use_count(), 1) << "the client went, still holding its callers' completions";
            scheduler.reset();
        } else {
            // The client now has to end its pending requests when the scheduler it was given no
            // longer exists.
            scheduler.reset();
            client.reset();
            EXPECT_EQ(held.use_count(), 1);
        }
        // Gives anything still queued, such as the answer to the refused request, its chance to
        // run before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(answers, 0);
    }
}

} // namespace
} // namespace pelvane
