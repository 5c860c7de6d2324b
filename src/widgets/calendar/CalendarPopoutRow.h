#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/HoverButton.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <optional>

namespace pelvane {

class EventStoreService;
class VideoCallButton;
class Workspace;

// One event of the calendar popout: its calendar's colour bar, its title over its time (red while it
// runs) and its calendar's name, and a button to join its video call until it has ended. An ended
// event is dimmed. A faint highlight follows the pointer; a click opens the event and closes the
// popout.
class CalendarPopoutRow final : public HoverButton {
    Q_OBJECT
public:
    static constexpr int spacing = 8;
    static constexpr int textSpacing = 1;
    static constexpr int minimumSpacer = 6;
    static constexpr int horizontalPadding = 6;
    static constexpr int verticalPadding = 3;
    static constexpr qreal barWidth = 3;
    static constexpr qreal barHeight = 30;
    static constexpr qreal barRadius = 1.5;
    static constexpr qreal highlightRadius = 6;
    static constexpr qreal hoverOpacity = 0.07;
    static constexpr qreal endedOpacity = 0.45;

    CalendarPopoutRow(CalendarEventItem event, std::optional<QString> calendarName, QDateTime now,
        EventStoreService* service, Workspace* workspace, QWidget* parent = nullptr);

    const CalendarEventItem& event() const { return m_event; }
    bool isEnded() const;
    bool isOngoing() const;
    // "All day", "Now – " and the end, or the start " – " the end.
    QString timeText() const;
    static QString timeText(const CalendarEventItem& event, const QDateTime& now);
    // The second line as drawn: the time, then " · " and the calendar's name when it has one.
    QString detailText() const;
    VideoCallButton* videoButton() const { return m_video; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void open();

    CalendarEventItem m_event;
    std::optional<QString> m_calendarName;
    QDateTime m_now;
    QPointer<EventStoreService> m_service;
    VideoCallButton* m_video = nullptr;
};

} // namespace pelvane
