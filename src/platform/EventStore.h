#pragma once

#include "core/Error.h"
#include "core/calendar/EventStoreRecords.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace pelvane {

// The user's calendars and task lists. Main thread only; every answer comes back on the main thread
// through its callback, possibly before the call returns. Until connect() has succeeded the store
// has no calendars and every fetch answers with nothing.
class EventStore : public QObject {
    Q_OBJECT
public:
    enum class State { notConnected, connected, failed };

    // One occurrence with the texts a meeting link is looked for in: its URL, location and notes.
    struct Occurrence {
        CalendarEventItem item;
        QList<std::optional<QString>> linkTexts;
    };

    using Completion = std::function<void(std::optional<Error>)>;

    using QObject::QObject;

    virtual State state() const = 0;
    // Connects to the calendars (again, after a failure); answers whether it is connected.
    virtual void connect(std::function<void(bool)> done) = 0;
    // The enabled calendars or task lists, in no particular order.
    virtual QList<EventStoreCalendar> calendars(EntityType type) const = 0;
    // The occurrences of every calendar in [start, end), repeats expanded, once every calendar
    // answered; a calendar that fails is left out.
    virtual void fetchEvents(
        const QDateTime& start, const QDateTime& end, std::function<void(QList<Occurrence>)> done)
        = 0;
    // Every open task of every list, once every list answered.
    virtual void fetchReminders(std::function<void(QList<ReminderItem>)> done) = 0;
    // Marks the task with `id` done (a repeating one moves on to its next time), or writes back
    // what it was before the last such mark.
    virtual void setCompleted(const QString& id, bool completed, Completion done) = 0;
    // Saves a new task with `title` into the list `listID`, or the default list when there is no
    // such list.
    virtual void addReminder(const QString& title, const std::optional<QString>& listID, Completion done) = 0;
    // The desktop entry (file URL text) of the application that shows calendars, or tasks.
    virtual std::optional<QString> applicationURL(EntityType type) const = 0;

signals:
    // Something in the calendars or the list of calendars changed, here or in another program.
    void changed();
    // The state changed without a connect() call: the connection was lost (state() is failed now),
    // or the store reached its calendars again by itself (state() is connected).
    void stateChanged();
};

} // namespace pelvane
