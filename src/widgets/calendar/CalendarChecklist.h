#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/host/PopoutView.h"

#include <QList>
#include <QPointer>

namespace pelvane {

class CustomizeSection;
class EventStoreService;
class PopoutCheckbox;

// "Show Events From": a check box per event calendar, in the service's order and tinted with its
// colour, on while the item shows that calendar's events; "No calendars" when there are none. The
// "Calendars" page of the popout and the customize page both show it.
class CalendarChecklist final : public PopoutView {
    Q_OBJECT
public:
    explicit CalendarChecklist(WidgetContext context, QWidget* parent = nullptr);
    CalendarChecklist(WidgetContext context, EventStoreService* service, QWidget* parent = nullptr);

    CustomizeSection* section() const { return m_section; }
    const QList<PopoutCheckbox*>& boxes() const { return m_boxes; }

protected:
    void contextChanged() override;

private:
    void build();

    QPointer<EventStoreService> m_service;
    QList<EventStoreCalendar> m_calendars;
    CustomizeSection* m_section = nullptr;
    QList<PopoutCheckbox*> m_boxes;
};

} // namespace pelvane
