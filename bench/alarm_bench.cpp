// One tick of the alarm clock, as its check loop runs it every second for the life of the program:
// over a 30-item Dock with no alarm at all, and with 20 alarm items (half one-shot, half weekly,
// none of them due, so every one is read and searched for its next time).

#include "BenchModel.h"
#include "OffscreenBenchmarks.h"
#include "core/layout/DockLayout.h"
#include "platform/linux/CanberraSoundPlayer.h"
#include "widgets/time/AlarmClock.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

using namespace pelvane;

namespace {

constexpr int itemCount = 30;

// `alarms` alarm items among 30, the rest applications. The alarms are set to the hour before now,
// so none is due at any tick.
DockLayout layoutWithAlarms(int alarms)
{
    const QString earlier = QDateTime::currentDateTime().addSecs(-3600).toString(QStringLiteral("HH:mm"));
    QList<DockItem> items;
    for (int i = 0; i < itemCount; ++i) {
        if (i < alarms) {
            QMap<QString, QString> settings {
                {AlarmSchedule::timeKey, earlier}, {AlarmSchedule::enabledKey, "1"}};
            if (i % 2 == 1)
                settings.insert(AlarmSchedule::daysKey, QStringLiteral("2,3,4,5,6"));
            items << DockItem {QUuid::createUuid(), DockItem::Kind::widget(WidgetKind::alarm), settings};
        } else {
            items << DockItem {QUuid::createUuid(),
                DockItem::Kind::app(QStringLiteral("file:///usr/share/applications/app%1.desktop").arg(i)),
                {}};
        }
    }
    return DockLayout(DockSettings {}, items);
}

void alarmTick(benchmark::State& state)
{
    BenchModel bench(layoutWithAlarms(int(state.range(0))));
    CanberraSoundPlayer sounds;
    AlarmClock alarms(bench.services.clock, bench.services.scheduler, sounds);
    alarms.attach(bench.model);

    for (auto _ : state)
        alarms.check();
    if (!alarms.ringing().isEmpty())
        state.SkipWithError("an alarm rang");
}

BENCHMARK(alarmTick)->ArgName("alarms")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return pelvane::runOffscreenBenchmarks(argc, argv);
}
