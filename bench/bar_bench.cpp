// The bar's hot paths: deriving its contents (every layout or running-application change) and the
// magnified layout (every pointer move over the bar).

#include "core/bar/DockDerived.h"
#include "core/bar/DockMetrics.h"
#include "core/bar/MagnifiedLayout.h"

#include <benchmark/benchmark.h>

#include <limits>

using namespace pelvane;

namespace {

// A profile that gives `entries` bar entries in all: mostly apps, with folders, links, a widget
// every tenth item and a spacer every fifteenth, followed by the separator "others" and the Trash.
DockLayout layoutWithEntries(int entries)
{
    QList<DockItem> items;
    for (int i = 0; i < entries - 2; ++i) {
        DockItem::Kind kind
            = DockItem::Kind::app(QStringLiteral("file:///usr/share/applications/app%1.desktop").arg(i));
        if (i % 10 == 9)
            kind = DockItem::Kind::widget(i % 20 == 9 ? WidgetKind::clock : WidgetKind::weather);
        else if (i % 15 == 14)
            kind = DockItem::Kind::spacer();
        else if (i % 7 == 6)
            kind = DockItem::Kind::folder(QStringLiteral("file:///home/ada/folder%1/").arg(i));
        else if (i % 11 == 10)
            kind = DockItem::Kind::link(QStringLiteral("https://example.org/%1").arg(i));
        items << DockItem {QUuid::createUuid(), kind, {}};
    }
    DockSettings settings;
    settings.showsRunningApps = false;
    return DockLayout(settings, items);
}

void deriveBar(benchmark::State& state)
{
    const int entries = int(state.range(0));
    const DockLayout layout = layoutWithEntries(entries);
    // Room for icons of about 44 points, so the size is searched for.
    const double maxLength = entries * 44.0;
    for (auto _ : state) {
        DockDerived derived(layout, {}, maxLength, {});
        benchmark::DoNotOptimize(derived);
    }
    state.SetComplexityN(entries);
}

void magnifiedLayout(benchmark::State& state, bool overflowing)
{
    const int entries = int(state.range(0));
    const DockLayout layout = layoutWithEntries(entries);
    const DockDerived derived(layout, {}, std::numeric_limits<double>::infinity(), {});
    // An overflowing bar gets room for 60 % of its length and is scrolled half way.
    const double restLength = DockMetrics::length(derived.restLengths);
    const double maxLength = overflowing ? restLength * 0.6 : std::numeric_limits<double>::infinity();
    const double scrollOffset = overflowing ? (restLength - maxLength) / 2 : 0;
    const double span = overflowing ? maxLength : restLength;
    // The pointer sweeps over the bar as it would while the user moves along it.
    double pointer = -span / 2;
    for (auto _ : state) {
        MagnifiedLayout layout
            = MagnifiedLayout::compute(derived, DockEdge::bottom, maxLength, pointer, scrollOffset);
        benchmark::DoNotOptimize(layout);
        pointer += 7.3;
        if (pointer > span / 2)
            pointer = -span / 2;
    }
    state.SetComplexityN(entries);
}

void magnifiedLayoutFitting(benchmark::State& state)
{
    magnifiedLayout(state, false);
}

void magnifiedLayoutOverflowing(benchmark::State& state)
{
    magnifiedLayout(state, true);
}

} // namespace

BENCHMARK(deriveBar)->Arg(10)->Arg(50)->Arg(200)->Complexity();
BENCHMARK(magnifiedLayoutFitting)->Arg(10)->Arg(50)->Arg(200)->Complexity();
BENCHMARK(magnifiedLayoutOverflowing)->Arg(10)->Arg(50)->Arg(200)->Complexity();
