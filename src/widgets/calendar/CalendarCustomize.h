#pragma once

#include "widgets/host/CustomizeView.h"

#include <QPointer>

namespace pelvane {

class CalendarChecklist;
class CustomizeToggle;
class EventStoreService;

// The calendar widget's panel on its customize page: the calendar check boxes ("Show Events From",
// only while it may read the calendars), then "Events" with "Include All-Day Events".
class CalendarCustomize final : public CustomizeView {
    Q_OBJECT
public:
    explicit CalendarCustomize(WidgetContext context, QWidget* parent = nullptr);
    CalendarCustomize(WidgetContext context, EventStoreService* service, QWidget* parent = nullptr);

    // Null without access.
    CalendarChecklist* checklist() const { return m_checklist; }
    CustomizeToggle* allDayToggle() const { return m_allDay; }

protected:
    void contextChanged() override;

private:
    void follow();

    QPointer<EventStoreService> m_service;
    CalendarChecklist* m_checklist = nullptr;
    CustomizeToggle* m_allDay;
};

} // namespace pelvane
