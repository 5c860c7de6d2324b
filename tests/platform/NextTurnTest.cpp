/*
 * Checks that NextTurn holds its callback back until events are processed, folds repeated requests
 * into one run, and drops the run on cancel or destruction.
 */
#include "platform/NextTurn.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {
namespace {

TEST(NextTurn, RunsOnceOnALaterTurnForABurstOfRequests)
{
    int runs = 0;
    NextTurn next([&] { ++runs; });
    next.request();
    next.request();
    EXPECT_EQ(runs, 0) << "never at once";
    EXPECT_TRUE(next.isPending());
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(next.isPending());

    next.request();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 2) << "a request after the run queues another";
}

TEST(NextTurn, CancelledOrDestroyedRunsNothing)
{
    int runs = 0;
    NextTurn cancelled([&] { ++runs; });
    cancelled.request();
    cancelled.cancel();
    // Destroyed with its request still pending: a run left in the event queue would raise the
    // count when events are processed below.
    auto destroyed = std::make_unique<NextTurn>([&] { ++runs; });
    destroyed->request();
    destroyed.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);

    // Requested again after a cancel: one run, not two.
    cancelled.request();
    // Cancelling between two requests must not leave the first one queued beside the second.
    cancelled.cancel();
    cancelled.request();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace pelvane
