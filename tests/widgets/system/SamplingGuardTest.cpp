/*
 * Checks that a widget holds one client of the statistics service just while it is in sight, and
 * that the client comes back when the widget is deleted. A small view owns the guard under test;
 * the tests show, hide, conceal or delete it and read the service's two client counts. The service
 * runs on a hand-driven clock and scheduler and a fake probe, so its time passes when a test
 * advances it.
 */
#include "widgets/system/SamplingGuard.h"

#include "support/FakeSystemProbe.h"
#include "support/ManualScheduler.h"
#include "widgets/kit/WindowConcealment.h"
#include "widgets/system/SystemStatsService.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace pelvane;

namespace {

// A view that keeps the sampler running the way every system tile and popout does.
class SampledView : public QWidget {
public:
    SampledView(SystemStatsService& service, SamplingGuard::Figures figures, QWidget* parent = nullptr)
        : QWidget(parent)
        , guard(*this, &service, figures)
    { }

    // Being a member, the guard is destroyed before the QWidget base, so its destructor runs while
    // the widget part still exists.
    SamplingGuard guard;
};

class SamplingGuardTest : public testing::Test {
protected:
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeSystemProbe probe;
    SystemStatsService service {clock, scheduler, probe, {}};
};

} // namespace

TEST_F(SamplingGuardTest, HoldsOneClientWhileShown)
{
    service.acquire(); // another view's client
    QWidget window;
    auto* view = new SampledView(service, SamplingGuard::Figures::live, &window);
    EXPECT_EQ(service.clients(), 1) << "not shown yet";
    for (int round = 0; round < 2; ++round) {
        window.show();
        EXPECT_EQ(service.clients(), 2);
        window.hide();
        EXPECT_EQ(service.clients(), 1);
    }
    window.show();
    delete view; // an item removed while its tile is shown
    EXPECT_EQ(service.clients(), 1);
    EXPECT_EQ(service.detailClients(), 0);
}

TEST_F(SamplingGuardTest, AConcealedDockSamplesNothing)
{
    QWidget window;
    SampledView view(service, SamplingGuard::Figures::live, &window);
    window.show();
    ASSERT_EQ(service.clients(), 1);
    WindowConcealment::of(window).setConcealed(true);
    EXPECT_EQ(service.clients(), 0);
    // The first minute lets whatever was already scheduled run out; the read count taken after it
    // is the baseline for the second.
    scheduler.advance(std::chrono::minutes(1));
    const int reads = probe.cpuReads;
    scheduler.advance(std::chrono::minutes(1));
    EXPECT_EQ(probe.cpuReads, reads);
    WindowConcealment::of(window).setConcealed(false);
    EXPECT_EQ(service.clients(), 1);
    window.hide();
    // Ending the concealment of a hidden window must not take a client: shown and not concealed
    // both have to hold.
    WindowConcealment::of(window).setConcealed(true);
    WindowConcealment::of(window).setConcealed(false);
    EXPECT_EQ(service.clients(), 0);
}

TEST_F(SamplingGuardTest, DetailsAreHeldAndGivenBackWithTheClient)
{
    auto popout = std::make_unique<SampledView>(service, SamplingGuard::Figures::withDetails);
    popout->show();
    EXPECT_EQ(service.clients(), 1);
    EXPECT_EQ(service.detailClients(), 1);
    // The panel deletes its content on close, perhaps without hiding it first.
    popout.reset();
    EXPECT_EQ(service.clients(), 0);
    EXPECT_EQ(service.detailClients(), 0);
}
