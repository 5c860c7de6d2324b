#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/calendar/EventStoreGuard.h"
#include "widgets/host/TappableWidget.h"
#include "widgets/kit/ListMotion.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace pelvane {

class EventStoreAccessPrompt;
class EventStoreService;
class FittedLines;
class ReminderHeader;
class ReminderRow;
class WidgetCard;

// The reminders tile: the header with the number of open reminders of the chosen list, and then,
// by style, the first rows of the list ("list": three on a bottom Dock, two on a side Dock), the
// first open title ("next") or nothing ("count"). Rows come from all the list's reminders, so one
// just ticked off stays, done, while it lingers; they are kept by id and glide, fade in and fade
// out along the list's spring. Without access the tile shows the access prompt instead. A click
// beside the row buttons (anywhere over the prompt) opens or closes the popout. Shown, it
// activates the reminders side of the service (which asks for access the first time). It has no
// timer: it redraws when the service publishes and when its item changes.
class RemindersWidget final : public TappableWidget {
    Q_OBJECT
public:
    static constexpr int bottomRows = 3;
    static constexpr int sideRows = 2;
    static constexpr qreal bottomSpacingShare = 0.2;
    static constexpr qreal sideSpacingShare = 0.1;
    static constexpr qreal rowSpacingShare = 0.02;
    static constexpr qreal nextMinimumScale = 0.7;

    // Reads the application's service, or the one given.
    explicit RemindersWidget(WidgetContext context, QWidget* parent = nullptr);
    RemindersWidget(WidgetContext context, EventStoreService* service, QWidget* parent = nullptr);

    bool showsPrompt() const;
    EventStoreAccessPrompt* prompt() const { return m_prompt; }
    ReminderHeader* header() const { return m_header; }
    // The rows shown, in order (leaving ones not included).
    QList<ReminderRow*> rows() const;
    // The next reminder's title or "All done" ("next"), and "All done" of an empty list ("list");
    // hidden when not shown.
    FittedLines* nextText() const { return m_next; }
    FittedLines* allDone() const { return m_allDone; }
    ListMotion& motion() { return m_motion; }

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Cell {
        QString id;
        ReminderRow* row = nullptr;
    };

    ReminderRow* makeRow(const ReminderItem& reminder);
    void refresh();
    void place(bool animated);

    QPointer<EventStoreService> m_service;
    WidgetCard* m_card;
    EventStoreAccessPrompt* m_prompt;
    ReminderHeader* m_header;
    FittedLines* m_next;
    FittedLines* m_allDone;
    QList<Cell> m_cells;
    ListMotion m_motion;
    // Keeps the minute reload going while shown.
    EventStoreGuard m_guard;
};

} // namespace pelvane
