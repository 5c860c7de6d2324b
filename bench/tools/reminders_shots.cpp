// Pictures of the reminders views as the X server shows them, against the tasks of a private data
// server: the three styles on a bottom and a left Dock, a row just ticked off with its "Undo", and
// the popout with its undo bar, saved as PNG files into the folder given.
//
//   scripts/with-eds tests/fixtures/eds/basic scripts/with-x11 build/test/bench/reminders_shots
//   /work/shots/reminders

#include "BarShot.h"
#include "core/widgets/WidgetStyle.h"
#include "platform/linux/EdsEventStore.h"
#include "support/ManualScheduler.h"
#include "support/WidgetContexts.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/calendar/RemindersPopout.h"
#include "widgets/calendar/RemindersWidget.h"
#include "widgets/kit/DockBackdrop.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace pelvane;

namespace {

// Saves the view on the bar's colour, then lets it go.
void shoot(QWidget* view, const QString& path, const std::function<void()>& before = {})
{
    shootOnBar(view, path, std::chrono::milliseconds(600), before);
    delete view;
}

void waitFor(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(30'000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString folder = application.arguments().value(1, QStringLiteral("."));
    QDir().mkpath(folder);

    ManualClock clock(QDateTime::currentDateTime());
    ManualScheduler scheduler(clock);
    EdsEventStore store;
    EventStoreService service(clock, scheduler, store);
    EventStoreService::setShared(&service);
    service.activate(EntityType::reminder);
    waitFor([&] { return !service.reminders().isEmpty(); });
    if (service.reminders().isEmpty()) {
        qWarning("no reminders loaded: is the data server running?");
        return 1;
    }

    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        const QString name = edge == DockEdge::bottom ? QStringLiteral("bottom") : QStringLiteral("left");
        for (const WidgetStyle& style : styles(WidgetKind::reminders))
            shoot(new RemindersWidget(widgetContext(WidgetKind::reminders, edge, 48, style)),
                folder + QStringLiteral("/tile-%1-%2.png").arg(name, style.id));
    }

    const ReminderItem first = service.reminders().first();
    shoot(new RemindersWidget(widgetContext(WidgetKind::reminders, DockEdge::bottom)),
        folder + QStringLiteral("/tile-bottom-ticked.png"), [&] { service.complete(first); });
    shoot(new RemindersPopout(widgetContext(WidgetKind::reminders, DockEdge::bottom)),
        folder + QStringLiteral("/popout-undo-bar.png"));
    service.undoCompletion(first.id);
    waitFor([&] { return store.state() != EventStore::State::connected || service.completed().isEmpty(); });
    QTest::qWait(1000);
    return 0;
}
