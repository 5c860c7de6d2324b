// What a badge announcement costs the Dock's main thread with 1, 512 and 600 applications showing a
// badge, each announced by a program of its own on a private bus (the Dock keeps 512; the last 88 of
// 600 are ignored). Update: one announcement that changes a count, as the bus hands it to the Dock.
// Frame: one such announcement and the frame that follows, which carries the badges into the model.
//   build/test/bench/bench_badges          (or build/release/bench/bench_badges for the real figures)

#include "OffscreenBenchmarks.h"
#include "app/SystemMonitor.h"
#include "model/DockModel.h"
#include "platform/linux/LauncherEntryBadges.h"
#include "support/FakeTrash.h"
#include "support/ManualScheduler.h"
#include "support/PrivateBus.h"

#include "BenchModel.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

using namespace pelvane;

namespace {

// Keeps the announcements as the Dock's connection receives them, sender and all.
class Catcher : public QObject {
    Q_OBJECT
public:
    QList<QDBusMessage> messages;
public slots:
    void take(const QDBusMessage& message) { messages << message; }
};

// Applications installed in a folder of their own, each with a program on the bus that announced
// the count 1 and then the count 2.
struct Senders {
    PrivateBus bus;
    QTemporaryDir data;
    QList<QDBusConnection> connections;
    QList<QDBusMessage> ones; // as received
    QList<QDBusMessage> twos;

    // The replies the port asked for come, and what waited for them goes, before the connections do.
    ~Senders()
    {
        QTest::qWait(100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    explicit Senders(int count)
    {
        QDir().mkpath(data.filePath(QStringLiteral("applications")));
        QDBusConnection dock = bus.connect();
        Catcher catcher;
        dock.connect(QString(), QString(), QString(LauncherEntryBadges::interfaceName),
            QStringLiteral("Update"), &catcher, SLOT(take(QDBusMessage)));
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("app%1.desktop").arg(i);
            QFile entry(data.filePath(QStringLiteral("applications/") + id));
            if (!entry.open(QIODevice::WriteOnly))
                qFatal("cannot write a desktop entry");
            entry.write("[Desktop Entry]\nType=Application\nName=App\nExec=app\n");
            connections << bus.connect();
            for (const qint64 number : {1, 2}) {
                QDBusMessage signal
                    = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/1"),
                        QString(LauncherEntryBadges::interfaceName), QStringLiteral("Update"));
                signal << QStringLiteral("application://") + id
                       << QVariantMap {{"count", number}, {"count-visible", true}};
                connections.last().send(signal);
            }
        }
        if (!QTest::qWaitFor([&] { return catcher.messages.size() == 2 * count; }, 60'000))
            qFatal("the announcements did not come");
        for (const QDBusMessage& message : std::as_const(catcher.messages)) {
            const auto properties = qdbus_cast<QVariantMap>(message.arguments().at(1));
            (properties.value(QStringLiteral("count")).toLongLong() == 1 ? ones : twos) << message;
        }
    }
};

// Hands the port one announcement, as the connection does.
struct Delivery {
    QMetaMethod update;
    explicit Delivery(const LauncherEntryBadges& port)
        : update(port.metaObject()->method(port.metaObject()->indexOfSlot("update(QDBusMessage)")))
    { }
    void operator()(LauncherEntryBadges& port, const QDBusMessage& message) const
    {
        update.invoke(&port, Qt::DirectConnection, Q_ARG(QDBusMessage, message));
    }
};

void BM_Update(benchmark::State& state)
{
    const int count = int(state.range(0));
    Senders senders(count);
    ManualClock clock;
    ManualScheduler scheduler(clock);
    QDBusConnection dock = senders.bus.connect();
    LauncherEntryBadges port(dock, scheduler, {senders.data.path()});
    const Delivery deliver(port);
    for (const QDBusMessage& message : std::as_const(senders.ones))
        deliver(port, message);
    scheduler.advance(LauncherEntryBadges::gathering);
    if (port.badges().size() != std::min<qsizetype>(count, LauncherEntryBadges::mostApplications)) {
        state.SkipWithError("the badges did not show");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // Every announcement changes a count: 1 to 2, and back in the next round.
        const int round = i / count;
        deliver(port, (round % 2 == 0 ? senders.twos : senders.ones)[i % count]);
        ++i;
    }
}
BENCHMARK(BM_Update)->Arg(1)->Arg(512)->Arg(600)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state)
{
    const int count = int(state.range(0));
    Senders senders(count);
    ManualClock clock;
    ManualScheduler scheduler(clock);
    QDBusConnection dock = senders.bus.connect();
    LauncherEntryBadges port(dock, scheduler, {senders.data.path()});
    const Delivery deliver(port);
    BenchModel model {DockLayout {}};
    FakeTrash trash;
    SystemMonitor monitor(model.model, trash, port);
    monitor.start();
    for (const QDBusMessage& message : std::as_const(senders.ones))
        deliver(port, message);
    scheduler.advance(LauncherEntryBadges::gathering);
    if (model.model.badges().size() != std::min<qsizetype>(count, LauncherEntryBadges::mostApplications)) {
        state.SkipWithError("the badges did not reach the model");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        const int round = i / count;
        deliver(port, (round % 2 == 0 ? senders.twos : senders.ones)[i % count]);
        scheduler.advance(LauncherEntryBadges::gathering);
        ++i;
    }
}
BENCHMARK(BM_Frame)->Arg(1)->Arg(512)->Arg(600)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pelvane::runOffscreenBenchmarks(argc, argv);
}

#include "badges_bench.moc"
