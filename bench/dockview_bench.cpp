// One pointer move over the bar, as the Dock window's pointer poll makes it: the new pointer
// position, the magnified layout, the slots' geometry, and the repaint of the bar in the Dock panel,
// painted offscreen into the panel's backing store (an image). Icons were loaded into the cache when
// the entries were first drawn; nothing is read from disk on this path.
//
// Run it with the offscreen platform (the program sets it when QT_QPA_PLATFORM is not set).

#include "BenchModel.h"
#include "OffscreenBenchmarks.h"
#include "app/QtDialogs.h"
#include "core/bar/DockMetrics.h"
#include "core/layout/DockLayout.h"
#include "core/layout/LayoutStore.h"
#include "dock/bar/DockView.h"
#include "dock/window/DockRootView.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/Foreground.h"
#include "platform/Scheduler.h"
#include "platform/linux/PlistPreferencesDomain.h"
#include "platform/linux/QtActivationPolicy.h"

#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

using namespace pelvane;

namespace {

constexpr int entryCount = 30;

// 30 entries: applications, folders, links, two widgets and a spacer, then the separator and the
// Trash. The applications name desktop entries that exist on a Debian system.
DockLayout layoutWithEntries()
{
    const QStringList apps {QStringLiteral("vim"), QStringLiteral("python3.11"), QStringLiteral("openbox")};
    QList<DockItem> items;
    for (int i = 0; i < entryCount - 2; ++i) {
        DockItem::Kind kind = DockItem::Kind::app(
            QStringLiteral("file:///usr/share/applications/%1.desktop").arg(apps[i % apps.size()]));
        if (i == 9)
            kind = DockItem::Kind::widget(WidgetKind::clock);
        else if (i == 19)
            kind = DockItem::Kind::widget(WidgetKind::weather);
        else if (i == 14)
            kind = DockItem::Kind::spacer();
        else if (i % 7 == 6)
            kind = DockItem::Kind::folder(QStringLiteral("file:///usr/share/"));
        else if (i % 5 == 4)
            kind = DockItem::Kind::link(QStringLiteral("https://example.org/%1").arg(i));
        items << DockItem {QUuid::createUuid(), kind, {}};
    }
    DockSettings settings;
    settings.showsRunningApps = false;
    settings.minimumIconSize = settings.iconSize; // an overflowing bar scrolls instead of shrinking
    return DockLayout(settings, items);
}

// The Dock's bar in a panel-sized root view over a model of a 30-entry layout.
class Bar {
public:
    Bar()
    {
        m_services.store(layoutWithEntries());
        m_model = std::make_unique<DockModel>(m_services.model());
        m_root = std::make_unique<DockRootView>();
        m_root->setEdge(DockEdge::bottom);
        // A panel as wide as a common screen and as thick as the Dock window makes it.
        m_root->resize(1920, 160);
        m_view = new DockView(*m_model);
        m_root->setBar(m_view);
        m_root->show();
        settle();
    }

    DockModel& model() { return *m_model; }
    DockView& view() { return *m_view; }
    DockRootView& root() { return *m_root; }

    // Lets everything posted (layouts, paints, animation frames) happen for a while.
    void settle()
    {
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    double restLength() const { return DockMetrics::length(m_model->derived().restLengths); }

private:
    BenchServices m_services;
    std::unique_ptr<DockModel> m_model;
    std::unique_ptr<DockRootView> m_root;
    DockView* m_view = nullptr;
};

// The pointer positions of a sweep along the bar, 7 points apart, from its centre outward.
QList<double> sweep(double length)
{
    QList<double> positions;
    for (double p = -length / 2 + 12; p < length / 2 - 30; p += 7)
        positions << p;
    return positions;
}

// range(0): 0 for a bar that fits, 1 for one that overflows and scrolls (room for 60 % of it).
// range(1): 0 = pointer, magnified layout and slot geometry only; 1 = and the panel's repaint of
// what changed, as the next frame paints it; 2 = and a repaint of the whole panel.
void pointerMove(benchmark::State& state)
{
    Bar bar;
    const bool overflowing = state.range(0) == 1;
    const int paint = int(state.range(1));
    const double restLength = bar.restLength();
    if (overflowing) {
        bar.model().setMaxLength(restLength * 0.6);
        bar.settle();
    }
    // The pointer is already over the bar: moves inside it are not animated.
    const QList<double> positions = sweep(overflowing ? restLength * 0.6 - 58 : restLength);
    bar.model().setPointer(positions.first());
    bar.settle();
    if (bar.model().derived().entries.size() != entryCount)
        state.SkipWithError("the bar does not have 30 entries");
    if (bar.view().isScrolling() != overflowing)
        state.SkipWithError("the bar is not in the expected form");

    qsizetype next = 0;
    for (auto _ : state) {
        bar.model().setPointer(positions[next]);
        next = (next + 1) % positions.size();
        bar.view().redraw();
        if (paint >= 1)
            QCoreApplication::sendPostedEvents(); // the bar's new frame, then the paint of the changes
        if (paint >= 2)
            bar.root().repaint();
        benchmark::DoNotOptimize(bar.view().barRect());
    }
    state.counters["entries"] = double(bar.model().derived().entries.size());
}

BENCHMARK(pointerMove)
    ->ArgNames({"overflowing", "paint"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pelvane::runOffscreenBenchmarks(argc, argv);
}
