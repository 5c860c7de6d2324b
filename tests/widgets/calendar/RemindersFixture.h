#pragma once

#include "model/DockModelFixture.h"
#include "support/FakeEventStore.h"
#include "support/FakePopoutServices.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/popout/WidgetPopoutController.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace pelvane::testing {

using namespace std::chrono_literals;

// A reminders item in a model, the application's popout controller and an event store service on
// a scripted store with two lists, "Home" (green) and "Work" (red), and no reminders yet.
class RemindersFixture : public DockModelTest {
protected:
    FakePopoutServices doubles;
    WidgetPopoutController controller {doubles.services()};
    FakeEventStore events;
    EventStoreService service {clock, scheduler, events, &workspace};
    std::unique_ptr<DockModel> model;
    DockItem item;

    static inline const QString home = QStringLiteral("home");
    static inline const QString work = QStringLiteral("work");

    RemindersFixture()
    {
        doubles.screens.setScreens({ScreenInfo {1, QRectF(0, 0, 1200, 800), QRectF(0, 0, 1200, 770)}});
        controller.setVisibleBar([] { return VisibleBar {QRectF(300, 0, 600, 70), DockEdge::bottom}; });
        WidgetPopoutController::setShared(&controller);
        EventStoreService::setShared(&service);
        events.reminderLists
            = {{home, QStringLiteral("Home"), 0x00ff00}, {work, QStringLiteral("Work"), 0xff0000}};
        // A desktop with a calendar application; tests without one clear it.
        events.applications = {{EntityType::event, QStringLiteral("file:///apps/calendar.desktop")},
            {EntityType::reminder, QStringLiteral("file:///apps/calendar.desktop")}};
    }
    ~RemindersFixture() override
    {
        controller.close();
        WidgetPopoutController::setShared(nullptr);
        EventStoreService::setShared(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Makes the model with one reminders item of these settings.
    void makeItem(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::reminders, std::move(settings));
        model = makeModel({item});
    }

    // The item's context as the model shows it, in a style and on an edge.
    WidgetContext context(const char* style = "list", DockEdge edge = DockEdge::bottom) const
    {
        const DockItem live = model->layout().findItem(item.id).value_or(item);
        WidgetContext c = WidgetContext::make(live, *model);
        c.style = pelvane::style(WidgetKind::reminders, QString::fromLatin1(style));
        c.edge = edge;
        c.size = size(c.unit, c.style, edge);
        return c;
    }

    static ReminderItem reminder(int number, const QString& list = home)
    {
        const QString n = QString::number(number);
        return ReminderItem {.id = list + u'/' + n,
            .listIdentifier = list,
            .title = QStringLiteral("Task ") + n,
            .creationDate = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC).addSecs(number),
            .color = list == home ? 0x00ff00 : 0xff0000};
    }
    static QList<ReminderItem> reminders(int count, const QString& list = home)
    {
        QList<ReminderItem> result;
        for (int i = 1; i <= count; ++i)
            result.append(reminder(i, list));
        return result;
    }

    // Lets the store drop a reminder it has saved as done, and ends the linger.
    void endLinger(const QString& id)
    {
        events.openReminders.removeIf([&](const ReminderItem& r) { return r.id == id; });
        scheduler.advance(EventStoreService::lingerTime);
    }

    // A left click where a user would make it: through the window, to whatever lies at `point` of
    // `view`.
    static void clickAt(QWidget& view, QPoint point)
    {
        QWidget* top = view.window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, view.mapTo(top, point));
    }
    static void clickOn(QWidget& view) { clickAt(view, view.rect().center()); }
};

} // namespace pelvane::testing
