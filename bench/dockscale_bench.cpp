// How the Dock's cost grows with its items: the first layout built from the system Dock's
// preferences, the load of a layout file, one setting changed on a large Dock, and what quitting
// does. Each runs the model and the bar in a panel-sized root view, painted offscreen, as the
// program does; `per_item` is the time of one iteration divided by the number of items, and stays
// flat across the sizes when the cost grows linearly.
//
// Run it with the offscreen platform (the program sets it when QT_QPA_PLATFORM is not set).

#include "BenchModel.h"
#include "OffscreenBenchmarks.h"
#include "app/QtDialogs.h"
#include "core/dockprefs/NativeDockImporter.h"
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

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <memory>

using namespace pelvane;

namespace {

// An application tile of the system Dock's preferences.
PlistValue appTile(const QString& name)
{
    const PlistValue url = PlistValue::dictionary(
        {{QStringLiteral("_CFURLString"),
             PlistValue::string(QStringLiteral("file:///Applications/%1.app/").arg(name))},
            {QStringLiteral("_CFURLStringType"), PlistValue::integer(15)}});
    return PlistValue::dictionary(
        {{QStringLiteral("tile-type"), PlistValue::string(QStringLiteral("file-tile"))},
            {QStringLiteral("tile-data"), PlistValue::dictionary({{QStringLiteral("file-data"), url}})}});
}

// The system Dock's preferences with `count` application tiles: a handful of applications repeated,
// as a hand-made or damaged preferences file may hold them.
void writeSystemDock(PlistPreferencesDomain& domain, int count)
{
    const QStringList names {QStringLiteral("Safari"), QStringLiteral("Mail"), QStringLiteral("Notes"),
        QStringLiteral("Music"), QStringLiteral("Photos"), QStringLiteral("Calendar"),
        QStringLiteral("Terminal")};
    PlistValue::Array tiles;
    tiles.reserve(count);
    for (int i = 0; i < count; ++i)
        tiles.append(appTile(names[i % names.size()]));
    domain.setValue(NativeDockImporter::appsKey, PlistValue::array(std::move(tiles)));
    domain.setValue(QStringLiteral("tilesize"), PlistValue::real(48));
    if (!domain.synchronize())
        qFatal("cannot write the system Dock's preferences");
    // A file modified this moment is read afresh for every key, in case it is written again within
    // the same tick of the file system's clock; the system Dock's preferences were written earlier.
    QFile file(domain.filePath());
    if (!file.open(QIODevice::ReadWrite)
        || !file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime))
        qFatal("cannot date the system Dock's preferences");
}

// A layout of `count` file items.
DockLayout layoutWithFiles(int count)
{
    QList<DockItem> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        items << DockItem {QUuid::createUuid(),
            DockItem::Kind::file(QStringLiteral("file:///home/ada/Documents/file%1.txt").arg(i)), {}};
    }
    return DockLayout(DockSettings(), items);
}

// The model over the layout file in a temporary folder and the bar over it, in a panel-sized root
// view shown offscreen.
class Dock {
public:
    Dock()
    {
        if (!m_services.dir.isValid())
            qFatal("cannot make a temporary folder");
    }

    QString layoutPath() const { return m_services.layoutPath(); }
    PlistPreferencesDomain& systemDock() { return m_services.systemDock; }

    // Makes the model (which loads or builds the layout) and the bar, and lets the bar draw.
    void open()
    {
        m_model = std::make_unique<DockModel>(m_services.model());
        // The longest bar a screen 1920 points wide allows, as the Dock window sets it.
        m_model->setMaxLength(1920);
        m_root = std::make_unique<DockRootView>();
        m_root->resize(1920, 160);
        m_root->setBar(new DockView(*m_model));
        m_root->show();
        settle();
    }

    // Runs what the last change posted (the bar's redraw) and paints the panel as its next frame.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        m_root->repaint();
    }

    void close()
    {
        m_root.reset();
        m_model.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    DockModel& model() { return *m_model; }

private:
    BenchServices m_services;
    std::unique_ptr<DockModel> m_model;
    std::unique_ptr<DockRootView> m_root;
};

void countPerItem(benchmark::State& state, int items)
{
    state.counters["items"] = items;
    state.counters["per_item"] = benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// No layout file: the first layout is built from the system Dock's tiles, written, derived and drawn.
void firstLayout(benchmark::State& state)
{
    const int tiles = int(state.range(0));
    Dock dock;
    writeSystemDock(dock.systemDock(), tiles);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dock.layoutPath());
        state.ResumeTiming();
        dock.open();
        state.PauseTiming();
        dock.close();
        state.ResumeTiming();
    }
    countPerItem(state, tiles);
}

// A layout file of file items is read, derived and drawn.
void loadLayout(benchmark::State& state)
{
    const int items = int(state.range(0));
    Dock dock;
    if (!LayoutStore(QUrl::fromLocalFile(dock.layoutPath())).save(layoutWithFiles(items)))
        qFatal("cannot write the layout");
    for (auto _ : state) {
        dock.open();
        state.PauseTiming();
        dock.close();
        state.ResumeTiming();
    }
    countPerItem(state, items);
}

// One setting of one item changed on a large Dock: the model's edit, the new bar contents and the
// bar's redraw.
void setSetting(benchmark::State& state)
{
    const int items = int(state.range(0));
    Dock dock;
    if (!LayoutStore(QUrl::fromLocalFile(dock.layoutPath())).save(layoutWithFiles(items)))
        qFatal("cannot write the layout");
    dock.open();
    const QUuid id = dock.model().layout().items().at(items / 2).id;
    int n = 0;
    for (auto _ : state) {
        dock.model().setSetting(QString::number(++n), QStringLiteral("label"), id);
        dock.settle();
    }
    state.counters["items"] = items;
    dock.close();
}

// What quitting costs once the program has run: the layout written at once, then the model and the
// bar torn down.
void quit(benchmark::State& state)
{
    const int items = int(state.range(0));
    Dock dock;
    if (!LayoutStore(QUrl::fromLocalFile(dock.layoutPath())).save(layoutWithFiles(items)))
        qFatal("cannot write the layout");
    for (auto _ : state) {
        state.PauseTiming();
        dock.open();
        state.ResumeTiming();
        dock.model().saveNow();
        dock.close();
    }
    countPerItem(state, items);
}

BENCHMARK(firstLayout)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(loadLayout)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(setSetting)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(quit)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return pelvane::runOffscreenBenchmarks(argc, argv);
}
