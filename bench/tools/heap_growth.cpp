// Whether the Dock's heap comes back after what a long day does to it, for scripts/soak: the Dock is
// started as `pelvane` starts it, on two Docks that each hold every widget kind, and then, each part
// ROUNDS times (200 by default): every popout opened and closed; every customize page opened, handed
// new settings and closed; the Docks switched. Before and after each part the freed memory is handed
// back to the system (malloc_trim) and the heap in use (mallinfo2) and the resident memory are read;
// 20 rounds of every part come first, unmeasured.
// Prints one row per part and fails when a part leaves the heap more than LIMIT_KB (1024) larger.
//   heap_growth [ROUNDS]
// It writes its own layout to the layout file of $XDG_DATA_HOME (or $HOME): run it in a private home.

#include "app/AppDelegate.h"
#include "app/AppServices.h"
#include "core/layout/LayoutStore.h"
#include "core/widgets/WidgetKindSets.h"
#include "model/DockModel.h"
#include "widgets/kit/FrameClock.h"
#include "widgets/popout/PopoutCustomizePage.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/popout/WidgetPopoutController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace pelvane;

namespace {

struct Heap {
    qint64 inUse = 0;
    qint64 resident = 0;
};

// Runs the event loop for a while and deletes what was left for it to delete.
void settle(int milliseconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (elapsed.elapsed() < milliseconds);
}

Heap measure()
{
    settle(1000);
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    Heap heap {qint64(info.uordblks + info.hblkhd), 0};
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = statm.readAll().split(' ');
        if (fields.size() > 1)
            heap.resident = fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
    }
    return heap;
}

double megabytes(qint64 bytes)
{
    return double(bytes) / (1024 * 1024);
}

QMap<QString, QString> settingsFor(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::weather:
        return {{QStringLiteral("lat"), QStringLiteral("52.52")},
            {QStringLiteral("lon"), QStringLiteral("13.41")},
            {QStringLiteral("place"), QStringLiteral("Berlin")}};
    case WidgetKind::stocks:
        return {{QStringLiteral("symbols"), QStringLiteral("AAPL, MSFT")}};
    case WidgetKind::worldClock:
        return {{QStringLiteral("zones"), QStringLiteral("Asia/Tokyo,UTC,America/New_York")}};
    default:
        return {};
    }
}

// Two Docks, each with every widget kind.
DockLayout twoDocks()
{
    QList<DockProfile> profiles;
    for (const QString& name : {QStringLiteral("First"), QStringLiteral("Second")}) {
        DockProfile profile {QUuid::createUuid(), name, {}, std::nullopt};
        for (const auto& [kind, raw] : EnumNames<WidgetKind>::table)
            profile.items << DockItem {QUuid::createUuid(), DockItem::Kind::widget(kind), settingsFor(kind)};
        profiles << profile;
    }
    DockSettings settings;
    settings.autoHide = false;
    return DockLayout(settings, profiles, profiles.first().id);
}

class Run {
public:
    Run(DockModel& model, WidgetPopoutController& popouts)
        : m_model(model)
        , m_popouts(popouts)
    { }

    // Every popout of the active Dock opened and closed.
    void popouts()
    {
        for (const DockItem& item : widgets(WidgetKindSets::hasPopout)) {
            m_popouts.show(WidgetContext::make(item, m_model));
            settle(0);
            m_popouts.close();
            settle(0);
        }
    }

    // Every customize page of the active Dock opened, handed new settings (a stock list in another
    // order, which builds its display names anew) and closed.
    void customizePages()
    {
        for (const DockItem& item : widgets(WidgetKindSets::canCustomize)) {
            m_popouts.show(WidgetContext::make(item, m_model));
            settle(0);
            if (PopoutNavigation* navigation = m_popouts.navigation())
                navigation->push(
                    QStringLiteral("Customize"), [](const WidgetContext& context, QWidget* parent) {
                        return static_cast<PopoutView*>(new PopoutCustomizePage(context, parent));
                    });
            settle(0);
            if (item.kind.widgetKind == WidgetKind::stocks) {
                m_swapped = !m_swapped;
                m_model.setSetting(m_swapped ? QStringLiteral("MSFT, AAPL") : QStringLiteral("AAPL, MSFT"),
                    QStringLiteral("symbols"), item.id);
            } else {
                m_model.setSetting(QString::number(++m_writes), QStringLiteral("heapGrowthRound"), item.id);
            }
            settle(0);
            m_popouts.close();
            settle(0);
        }
    }

    // From one Dock to the other.
    void switchDocks()
    {
        const QList<DockProfile>& profiles = m_model.layout().profiles();
        const qsizetype active
            = std::ranges::find(profiles, m_model.layout().activeProfileID(), &DockProfile::id)
            - profiles.begin();
        m_model.switchProfile(profiles[(active + 1) % profiles.size()].id);
        settle(0);
    }

private:
    template <typename Test> QList<DockItem> widgets(Test test) const
    {
        QList<DockItem> found;
        for (const DockItem& item : m_model.layout().activeProfile().items)
            if (item.kind.is(DockItem::Kind::Case::widget) && test(item.kind.widgetKind))
                found << item;
        return found;
    }

    DockModel& m_model;
    WidgetPopoutController& m_popouts;
    bool m_swapped = false;
    int m_writes = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    const int warmUpRounds = 20;
    const qint64 limit = qEnvironmentVariableIntValue("LIMIT_KB") > 0
        ? qEnvironmentVariableIntValue("LIMIT_KB") * qint64(1024)
        : qint64(1024 * 1024);
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelvane"));
    QApplication::setQuitOnLastWindowClosed(false);
    FrameClock frames;
    if (const auto saved = LayoutStore::defaultStore().save(twoDocks()); !saved) {
        std::fprintf(
            stderr, "heap_growth: could not write the layout: %s\n", qPrintable(saved.error().description));
        return 1;
    }

    int status = 0;
    AppServices services;
    AppDelegate delegate(services.parts());
    QTimer::singleShot(0, &delegate, [&] {
        delegate.applicationDidFinishLaunching();
        DockModel* model = delegate.model();
        WidgetPopoutController* popouts = WidgetPopoutController::shared();
        if (!model || !popouts) {
            std::fprintf(stderr, "heap_growth: the Dock did not start\n");
            status = 1;
            QCoreApplication::exit();
            return;
        }
        Run run(*model, *popouts);
        const struct Part {
            const char* name;
            std::function<void()> round;
        } parts[] = {
            {"every popout opened and closed", [&] { run.popouts(); }},
            {"every customize page opened, changed and closed", [&] { run.customizePages(); }},
            {"Docks switched", [&] { run.switchDocks(); }},
        };
        // Every part a few times first: what is made on first use, and the caches of Qt and of the
        // C library's allocator that fill over the first uses, are there before the first reading.
        for (int round = 0; round < warmUpRounds; ++round)
            for (const Part& part : parts)
                part.round();
        settle(3000);
        std::printf("| part | rounds | heap before | heap after | growth | resident after |\n");
        std::printf("|---|---|---|---|---|---|\n");
        for (const Part& part : parts) {
            const Heap before = measure();
            QElapsedTimer elapsed;
            elapsed.start();
            for (int round = 0; round < rounds; ++round)
                part.round();
            const Heap after = measure();
            const qint64 growth = after.inUse - before.inUse;
            std::printf("| %s | %d in %.0f s | %.2f MB | %.2f MB | %+.3f MB | %.1f MB |\n", part.name, rounds,
                elapsed.elapsed() / 1000.0, megabytes(before.inUse), megabytes(after.inUse),
                megabytes(growth), megabytes(after.resident));
            std::fflush(stdout);
            if (growth > limit) {
                std::fprintf(
                    stderr, "heap_growth: %s left the heap %.3f MB larger\n", part.name, megabytes(growth));
                status = 1;
            }
        }
        QCoreApplication::exit();
    });
    QApplication::exec();
    delegate.applicationWillTerminate();
    return status;
}
