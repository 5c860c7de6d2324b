// Opening the reminders popout on a list of 500 open reminders, half of them with a due date: the
// popout is made, laid out and drawn once, as the panel does when a tile is clicked. The goal is
// 100 ms.
//   build/test/bench/bench_reminders

#include "OffscreenBenchmarks.h"
#include "support/FakeEventStore.h"
#include "support/ManualScheduler.h"
#include "support/WidgetContexts.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/calendar/RemindersPopout.h"

#include <QPixmap>
#include <benchmark/benchmark.h>

using namespace pelvane;

namespace {

constexpr int reminderCount = 500;

void BM_OpenPopoutOn500Reminders(benchmark::State& state)
{
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeEventStore store;
    store.reminderLists = {{QStringLiteral("home"), QStringLiteral("Home"), 0x34c759}};
    for (int i = 0; i < reminderCount; ++i) {
        const QString n = QString::number(i);
        ReminderItem item {.id = QStringLiteral("home/") + n,
            .listIdentifier = QStringLiteral("home"),
            .title = QStringLiteral("Reminder number ") + n,
            .creationDate = clock.now().addSecs(-i)};
        if (i % 2 == 0)
            item.dueDate = clock.now().addSecs(3600 * (i - 100));
        store.openReminders.append(item);
    }
    EventStoreService service {clock, scheduler, store};
    service.activate(EntityType::reminder);
    if (service.reminders().size() != reminderCount) {
        state.SkipWithError("the reminders did not load");
        return;
    }
    const WidgetContext context = widgetContext(WidgetKind::reminders, DockEdge::bottom);
    for (auto _ : state) {
        RemindersPopout popout(context, &service);
        popout.adjustSize();
        popout.show();
        benchmark::DoNotOptimize(popout.grab());
    }
}
BENCHMARK(BM_OpenPopoutOn500Reminders)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return pelvane::runOffscreenBenchmarks(argc, argv);
}
