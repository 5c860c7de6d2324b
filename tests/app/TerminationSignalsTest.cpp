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
