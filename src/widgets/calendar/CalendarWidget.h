#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/calendar/EventStoreGuard.h"
#include "widgets/host/TappableWidget.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/kit/WidgetTimeline.h"

#include <QDateTime>
#include <QList>
#include <QPointer>

#include <chrono>
#include <optional>

namespace pelvane {

class CalendarDateTile;
class Clock;
class ElidedLabel;
class EventStoreAccessPrompt;
class EventStoreService;
class Scheduler;
class VideoCallButton;
class WidgetCard;

// The calendar in the bar: today's date ("date"), the date beside the next event ("dateNext", and
// any style it does not know), the next event alone ("next"), or the date beside the next three
// events ("agenda"). Every style but "date" shows the access prompt until it may read the
// calendars, asks for access when first shown and whenever its style changes, and redraws every
// 30 s; "date" never touches the calendars and redraws every minute. In "next" the time label's
// changed characters roll as the minutes pass or the next event changes. A click anywhere opens or
// closes its popout; on a bottom Dock the next event's meeting link gets a button of its own.
class CalendarWidget final : public TappableWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds eventsPeriod {30};
    static constexpr std::chrono::seconds datePeriod {60};
    static constexpr qreal spacingShare = 0.18;
    // Seven tenths of the date tile's side.
    static constexpr qreal videoShare = 0.7 * 0.62;
    static constexpr int agendaRows = 3;

    enum class Layout { dateOnly, prompt, bottom, side };

    // On the model's clock and scheduler and the application's calendar service.
    explicit CalendarWidget(WidgetContext context, QWidget* parent = nullptr);
    CalendarWidget(WidgetContext context, const Clock& clock, Scheduler& scheduler,
        EventStoreService* service, QWidget* parent = nullptr);

    // The style the tile lays out: "date", "next", "agenda", or "dateNext" for every other id.
    static QString layoutStyle(const WidgetContext& context);
    // The events the tile may show at `now`: those of calendars shown in this item (and all-day ones
    // when it includes them) that have not ended and start within a day; the timed ones alone when
    // there are any, else the all-day ones.
    static QList<CalendarEventItem> upcomingEvents(
        const QList<CalendarEventItem>& events, const WidgetContext& context, const QDateTime& now);

    Layout layout() const { return m_shown ? m_shown->layout : Layout::dateOnly; }
    // The events drawn now, in order.
    QList<CalendarEventItem> shownEvents() const
    {
        return m_shown ? m_shown->events : QList<CalendarEventItem> {};
    }
    const QDateTime& date() const { return m_timeline.date(); }
    bool isTicking() const { return m_timeline.isTicking(); }
    bool holdsService() const { return m_guard.isHeld(); }
    // Parts of what is drawn; null where the layout has none.
    CalendarDateTile* dateTile() const { return m_dateTile; }
    VideoCallButton* videoButton() const { return m_video; }
    EventStoreAccessPrompt* prompt() const { return m_prompt; }
    // The next event's time label in "next", whose figures roll; null in the other styles.
    ElidedLabel* rollingTime() const { return m_rollingTime; }
    QWidget* content() const { return m_content; }

protected:
    void click() override;
    void contextChanged() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What both constructors do once the members are made: listen to the service and lay out.
    void follow();
    struct Shown {
        Layout layout = Layout::dateOnly;
        QString style;
        DockEdge edge = DockEdge::bottom;
        QSizeF size;
        QDate day;
        QList<CalendarEventItem> events;
        QStringList labels;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    // With `rolls`, the time label in "next" rolls from what it showed; a new context lays the
    // tile out afresh and shows its texts at once.
    void refresh(bool rolls = true);
    void build(const std::optional<QString>& rollFrom);
    void activate();
    QWidget* bottomContent();
    // Ends a roll under way at once: nobody sees it.
    void settle();

    QPointer<EventStoreService> m_service;
    WidgetCard* m_card;
    WidgetTimeline m_timeline;
    EventStoreGuard m_guard;
    VisibilityWatch m_sight;
    std::optional<Shown> m_shown;
    QWidget* m_content = nullptr;
    CalendarDateTile* m_dateTile = nullptr;
    VideoCallButton* m_video = nullptr;
    EventStoreAccessPrompt* m_prompt = nullptr;
    ElidedLabel* m_rollingTime = nullptr;
    // The style id the last activation was for.
    std::optional<QString> m_activatedStyle;
};

} // namespace pelvane
