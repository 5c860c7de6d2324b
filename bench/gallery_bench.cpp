// The widget gallery's two heavy moments, with all 43 cards made: a keystroke in its search field
// (the filter over the catalogue, the cards shown and hidden, the sections laid out again) and a
// change of the Dock's edge (every card re-shaped in place: live previews handed a new context,
// samples turned from row to column, the rows wrapped again). Each is timed to the end of the
// relayout, and painted offscreen into the window's backing store, as the screen would show it.
//
// Run it with the offscreen platform (the program sets it when QT_QPA_PLATFORM is not set).

#include "BenchModel.h"
#include "OffscreenBenchmarks.h"
#include "core/layout/DockLayout.h"
#include "dock/model/DockModel.h"
#include "widgets/gallery/WidgetGalleryView.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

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
