#include "app/TerminationSignals.h"
#include "support/Patience.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

using namespace pelvane;

TEST(TerminationSignals, EachSignalArrivesOnTheEventLoop)
{
    TerminationSignals watcher;
    ASSERT_TRUE(watcher.isWatching());
    QList<int> received;
    QObject::connect(&watcher, &TerminationSignals::received, [&](int signal) { received << signal; });

    for (const int signal : TerminationSignals::watched)
        ASSERT_EQ(std::raise(signal), 0);
    EXPECT_TRUE(received.isEmpty()) << "nothing runs inside the handler";
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 3; }, patienceMs));

    EXPECT_EQ(received, QList<int>({SIGTERM, SIGINT, SIGHUP}));
}

TEST(TerminationSignals, FormerHandlersComeBack)
{
    struct sigaction before { };
    sigaction(SIGHUP, nullptr, &before);
    {
        TerminationSignals watcher;
        struct sigaction during { };
        sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after { };
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

namespace {

QList<int> handled;
void recordSignal(int signal)
{
    handled << signal;
}

using Handler = void (*)(int);

// The handler the process has for a signal now.
Handler handlerOf(int signal)
{
    struct sigaction now { };
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

} // namespace

// Caught before any event loop exists, as the program does first of all: a signal that comes then
// waits, and arrives as soon as a watcher exists. The signals stay caught after the watcher has gone,
// so that one coming as the program ends does not cut the end short.
TEST(TerminationSignals, ASignalBeforeAnyWatcherArrivesOnceOneWatches)
{
    const auto before = handlerOf(SIGTERM);
    ASSERT_TRUE(TerminationSignals::install());
    ASSERT_EQ(std::raise(SIGTERM), 0);
    QCoreApplication::processEvents();
    QList<int> received;
    {
        TerminationSignals watcher;
        ASSERT_TRUE(watcher.isWatching());
        QObject::connect(&watcher, &TerminationSignals::received, [&](int signal) { received << signal; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !received.isEmpty(); }, patienceMs));
    }
    EXPECT_EQ(received, QList<int>({SIGTERM}));
    EXPECT_NE(handlerOf(SIGTERM), before) << "the watcher gave back signals it did not catch";

    TerminationSignals::uninstall();
    EXPECT_EQ(handlerOf(SIGTERM), before);
}

// A process that turns out not to run the Dock (a second start, a helper call) gives the signals
// back; one caught meanwhile goes to the former handling, as if never caught.
TEST(TerminationSignals, GivenBackASignalCaughtMeanwhileReachesTheFormerHandler)
{
    struct sigaction record { };
    record.sa_handler = recordSignal;
    sigemptyset(&record.sa_mask);
    struct sigaction original { };
    ASSERT_EQ(sigaction(SIGHUP, &record, &original), 0);
    handled.clear();

    ASSERT_TRUE(TerminationSignals::install());
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_TRUE(handled.isEmpty());
    TerminationSignals::uninstall();
    EXPECT_EQ(handled, QList<int>({SIGHUP}));
    EXPECT_EQ(handlerOf(SIGHUP), Handler(recordSignal));

    // Given back without a signal in between, nothing is raised.
    ASSERT_TRUE(TerminationSignals::install());
    TerminationSignals::uninstall();
    EXPECT_EQ(handled.size(), 1);
    sigaction(SIGHUP, &original, nullptr);
}
