// The widget gallery's two heavy moments, with all 43 cards made: a keystroke in its search field
// (the filter over the catalogue, the cards shown and hidden, the sections laid out again) and a
// change of the Dock's edge (every card re-shaped in place: live previews handed a new context,
// samples turned from row to column, the rows wrapped again). Each is timed to the end of the
// relayout, and painted offscreen into the window's backing store, as the screen would show it.
//
// It also keeps the gallery at rest, shown and hidden, and tells what share of a core that costs.
//
// Run it with the offscreen platform (the program sets it when QT_QPA_PLATFORM is not set).

#include "BenchModel.h"
#include "OffscreenBenchmarks.h"
#include "core/layout/DockLayout.h"
#include "model/DockModel.h"
#include "widgets/gallery/WidgetGalleryView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace pelvane;

namespace {

struct ShownGallery {
    BenchModel bench {DockLayout(DockSettings {}, {})};
    WidgetGalleryView gallery {bench.model};

    ShownGallery()
    {
        gallery.resize(640, 560);
        gallery.show();
        QCoreApplication::processEvents();
        settle();
    }

    // Lays out and paints what changed, as the event loop would before the next frame.
    void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        gallery.repaint();
    }
};

// CPU time the whole process has used so far, in seconds.
double processCPUSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The gallery left alone, shown (every live preview ticking on its own timers) or hidden (as when the
// settings window is closed or shows another tab), for GALLERY_REST_SECONDS (10 unless set): the
// share of one core the process used meanwhile, as the counter "cpu_percent".
void restFor(benchmark::State& state, bool shown)
{
    ShownGallery gallery;
    if (!shown)
        gallery.gallery.hide();
    const int seconds = qEnvironmentVariableIsSet("GALLERY_REST_SECONDS")
        ? qEnvironmentVariableIntValue("GALLERY_REST_SECONDS")
        : 10;
    for (auto _ : state) {
        const double before = processCPUSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const double elapsed = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        state.counters["cpu_percent"] = 100 * (processCPUSeconds() - before) / elapsed;
    }
}

void BM_GalleryShownAtRest(benchmark::State& state)
{
    restFor(state, true);
}
BENCHMARK(BM_GalleryShownAtRest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_GalleryHiddenAtRest(benchmark::State& state)
{
    restFor(state, false);
}
BENCHMARK(BM_GalleryHiddenAtRest)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Typing a letter and taking it back: "w" keeps every category with a "w" in a title, "" all of them.
void BM_GalleryKeystroke(benchmark::State& state)
{
    ShownGallery shown;
    const QString texts[] = {QStringLiteral("w"), QString()};
    qsizetype i = 0;
    for (auto _ : state) {
        shown.gallery.searchField()->setText(texts[i++ % 2]);
        shown.settle();
    }
}
BENCHMARK(BM_GalleryKeystroke)->Unit(benchmark::kMillisecond);

// The Dock moving between the bottom and the left edge with every card shown.
void BM_GalleryEdgeChange(benchmark::State& state)
{
    ShownGallery shown;
    const DockEdge edges[] = {DockEdge::left, DockEdge::bottom};
    qsizetype i = 0;
    for (auto _ : state) {
        const DockEdge edge = edges[i++ % 2];
        shown.bench.model.editLayout([edge](DockLayout& layout) { layout.settings.edge = edge; });
        shown.settle();
    }
}
BENCHMARK(BM_GalleryEdgeChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
