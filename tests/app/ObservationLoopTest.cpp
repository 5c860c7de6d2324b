/*
 * Checks that an ObservationLoop coalesces changes and acts on a later event-loop turn. Each test
 * emits a signal from a tracked object, then calls processEvents() to deliver the queued action
 * before reading a counter. Without that call the count stays at 0.
 */
#include "app/ObservationLoop.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

using namespace pelvane;

namespace {

class Observed final : public QObject {
    Q_OBJECT
public:
    void change() { emit changed(); }
signals:
    void changed();
};

// A loop over `observed` that counts its actions and arms itself again after each, as the
// application's loops do.
struct CountingLoop {
    explicit CountingLoop(Observed& observed)
    {
        loop->track(&observed, &Observed::changed);
        arm();
    }
    void arm()
    {
        // The action captures `this`, so the struct must stay at its address while armed. Arming
        // lasts for one action, hence the call to arm() from inside it.
        loop->arm([this] {
            ++actions;
            arm();
        });
    }
    // Held by pointer so that a test can destroy the loop early and still read `actions`.
    std::unique_ptr<ObservationLoop> loop = std::make_unique<ObservationLoop>();
    int actions = 0;
};

} // namespace

TEST(ObservationLoop, BurstInOneTurnRunsTheActionOnceOnALaterTurn)
{
    Observed observed;
    CountingLoop counting(observed);

    for (int i = 0; i < 10; ++i)
        observed.change();
    EXPECT_EQ(counting.actions, 0) << "not while the changes are being made";
    QCoreApplication::processEvents();
    EXPECT_EQ(counting.actions, 1);

    observed.change();
    QCoreApplication::processEvents();
    EXPECT_EQ(counting.actions, 2) << "armed again after acting";

    QCoreApplication::processEvents();
    EXPECT_EQ(counting.actions, 2) << "nothing without a change";
}

TEST(ObservationLoop, UnarmedLoopIgnoresChanges)
{
    Observed observed;
    ObservationLoop loop;
    loop.track(&observed, &Observed::changed);
    int actions = 0;
    loop.arm([&] { ++actions; }); // acts once, not armed again

    observed.change();
    QCoreApplication::processEvents();
    // Arrives after the single arming was used up, so the count stays at 1.
    observed.change();
    QCoreApplication::processEvents();

    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(loop.isArmed());
}

TEST(ObservationLoop, QueuedActionIsDroppedWithTheLoop)
{
    Observed observed;
    CountingLoop counting(observed);

    observed.change();
    // The action is already queued here; destroying the loop before events are processed must
    // cancel it.
    counting.loop.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(counting.actions, 0);
}

#include "ObservationLoopTest.moc"
