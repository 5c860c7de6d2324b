#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/calendar/EventStoreGuard.h"
#include "widgets/host/PopoutView.h"
#include "widgets/kit/WidgetTimeline.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

class QLabel;

namespace pelvane {

class CalendarPopoutRow;
class Clock;
class EventStoreService;
class PopoutButton;
class PopoutHeader;
class PopoutPushButton;
class PopoutSection;
class Scheduler;

// The calendar's popout: the weekday and date, then today's all-day events, today's other events and
// tomorrow's, each a row that opens the event; without the desktop's calendar service, that it is
// missing (the rows come by themselves once it runs). "Calendars…" in the header pushes the calendar
// check boxes. Opening it never asks for access: it loads only when access was already given. It
// moves on every minute while in sight.
class CalendarPopout final : public PopoutView {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds period {60};

    explicit CalendarPopout(WidgetContext context, QWidget* parent = nullptr);
    CalendarPopout(WidgetContext context, const Clock& clock, Scheduler& scheduler,
        EventStoreService* service, QWidget* parent = nullptr);

    // The header's texts for a date: the full weekday, and the day with the full month.
    static QString weekdayTitle(QDate date, const QLocale& locale = QLocale());
    static QString dayMonthText(QDate date, const QLocale& locale = QLocale());

    PopoutHeader* header() const { return m_header; }
    // "Calendars…"; null without access or outside a popout.
    PopoutPushButton* calendarsButton() const { return m_calendarsButton; }
    // Why there are no calendars: null unless the calendar service is missing.
    QLabel* missingServiceText() const { return m_missingService; }
    // "Open Calendar"; null when no calendar application is installed (the footer says so).
    PopoutButton* openButton() const { return m_openButton; }
    // The day sections shown, in order, and their rows.
    const QList<PopoutSection*>& sections() const { return m_sections; }
    const QList<CalendarPopoutRow*>& rows() const { return m_rows; }
    const QDateTime& date() const { return m_timeline.date(); }
    bool holdsService() const { return m_guard.isHeld(); }

protected:
    void contextChanged() override;
    void showEvent(QShowEvent* event) override;

private:
    // What the body shows; it is made anew only when this changes.
    struct Shown {
        bool granted = false;
        bool missingService = false;
        bool canPush = false;
        QDate day;
        QList<QList<CalendarEventItem>> days;
        QList<std::optional<QString>> names;
        QStringList times;
        QList<bool> ended;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    void connectService();
    void refresh();
    void build();
    void pushCalendars();
    std::optional<QString> calendarName(const CalendarEventItem& event) const;

    QPointer<EventStoreService> m_service;
    WidgetTimeline m_timeline;
    EventStoreGuard m_guard;
    std::optional<Shown> m_shown;
    QWidget* m_body = nullptr;
    PopoutHeader* m_header = nullptr;
    PopoutPushButton* m_calendarsButton = nullptr;
    QLabel* m_missingService = nullptr;
    PopoutButton* m_openButton = nullptr;
    QList<PopoutSection*> m_sections;
    QList<CalendarPopoutRow*> m_rows;
};

} // namespace pelvane
