// A folder of 10,000 entries as a stack lists it: the folder read, hidden entries left out, each
// entry's date read once, and the stable sort, for each of the three orders. `stackGridPaint` is one
// repaint of the stack's grid scrolled into the middle of those entries (only the rows in sight are
// drawn), with the icons already in the cache.

#include "OffscreenBenchmarks.h"
#include "dock/folders/FolderListing.h"
#include "dock/folders/FolderStackGrid.h"

#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace pelvane;

namespace {

constexpr int entryCount = 10000;

const QTemporaryDir& bigFolder()
{
    static const QTemporaryDir dir;
    static const bool filled = [] {
        for (int i = 0; i < entryCount; ++i) {
            QFile file(dir.filePath(QStringLiteral("File %1.txt").arg(i * 7919 % entryCount)));
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
        return true;
    }();
    if (!filled)
        qFatal("cannot write the benchmark's folder");
    return dir;
}

void listing(benchmark::State& state, FolderSort sort)
{
    const QString path = bigFolder().path();
    for (auto _ : state) {
        const QStringList entries = FolderListing::contents(path, sort);
        if (entries.size() != entryCount)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(entries);
    }
    state.SetItemsProcessed(state.iterations() * entryCount);
}

void stackGridPaint(benchmark::State& state)
{
    FolderStackGrid grid;
    grid.setEntries(FolderListing::contents(bigFolder().path(), FolderSort::name));
    grid.resize(grid.sizeHint());
    grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
    QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
    grid.render(&image);
    for (auto _ : state) {
        grid.render(&image);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK_CAPTURE(listing, name, FolderSort::name)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, dateAdded, FolderSort::dateAdded)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listing, dateModified, FolderSort::dateModified)->Unit(benchmark::kMillisecond);
BENCHMARK(stackGridPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
