#pragma once

#include "model/DockModelFixture.h"
#include "support/FakeEventStore.h"
#include "support/ScopedLocale.h"
#include "support/ScopedTimeZone.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/system/SystemTileClicksTest.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimeZone>

namespace pelvane::testing {

// Calendar items in a model, with the application's popout controller and a calendar service over a
// fake store that grants access at once. The clock reads Monday 5 January 2026, 10:00 in Berlin.
class CalendarTest : public SystemTileClicksTest<WidgetKind::calendar> {
protected:
    CalendarTest()
    {
        store.eventCalendars = {{QStringLiteral("work"), QStringLiteral("Work"), 0xff3b30},
            {QStringLiteral("home"), QStringLiteral("Home"), 0x34c759}};
        // A desktop with a calendar application; tests without one clear it.
        store.applications = {{EntityType::event, QStringLiteral("file:///apps/calendar.desktop")}};
        EventStoreService::setShared(&service);
    }
    ~CalendarTest() override
    {
        controller.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EventStoreService::setShared(nullptr);
    }

    // Local Berlin time on a day from Monday 5 January 2026 (0) on.
    static QDateTime at(int day, int hour, int minute = 0)
    {
        return QDateTime(QDate(2026, 1, 5).addDays(day), QTime(hour, minute), QTimeZone("Europe/Berlin"));
    }

    // An event of `calendar` from `start` to `end`; links are read from its notes by the service.
    static EventStore::Occurrence event(const char* title, QDateTime start, QDateTime end,
        const char* calendar = "work", bool allDay = false, std::optional<QString> notes = std::nullopt)
    {
        const QString id = QString::fromLatin1(calendar) + u'/' + QString::fromUtf8(title);
        return {CalendarEventItem {.id = id + u'-' + QString::number(start.toSecsSinceEpoch()),
                    .eventIdentifier = id,
                    .calendarIdentifier = QString::fromLatin1(calendar),
                    .title = QString::fromUtf8(title),
                    .startDate = start,
                    .endDate = end,
                    .isAllDay = allDay,
                    .color = 0xff3b30},
            {std::move(notes)}};
    }

    // A model of one calendar item with these settings on that edge.
    DockItem addItem(QMap<QString, QString> settings = {}, DockEdge edge = DockEdge::bottom)
    {
        // A popout of the model being replaced goes first.
        controller.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const DockItem item = widgetItem(WidgetKind::calendar, std::move(settings));
        DockSettings dock;
        dock.edge = edge;
        own = makeModel({item}, dock);
        return item;
    }
    WidgetContext contextOf(const DockItem& item) const
    {
        return WidgetContext::make(*own->layout().findItem(item.id), *own);
    }
    void set(const DockItem& item, const QString& key, std::optional<QString> value)
    {
        own->setSetting(std::move(value), key, item.id);
    }

    // A left click at a point of a widget, delivered to it directly (a popout's panel is not placed
    // on a screen here).
    static void clickAt(QWidget& widget, QPointF at)
    {
        QMouseEvent press(
            QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(&widget, &release);
    }
    static void clickAt(QWidget& widget) { clickAt(widget, QRectF(widget.rect()).center()); }

    ScopedTimeZone berlin {"Europe/Berlin"};
    ScopedLocale english {"en_US"};
    FakeEventStore store;
    EventStoreService service {clock, scheduler, store, &workspace};
    std::unique_ptr<DockModel> own;
};

} // namespace pelvane::testing
