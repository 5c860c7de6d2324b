#pragma once

#include "platform/EventStore.h"

#include <memory>

namespace pelvane {

// The calendars and task lists of Evolution Data Server, reached over the session bus. Every call
// to it is asynchronous and answers in the main thread's GLib loop, which Qt runs; marking a task
// done runs in a worker thread, as it may have to read time zones.
//
// Connecting is making the source registry's proxy and finding the data server's sources in it: it
// fails without a session bus, and without a data server that answers (none on the bus, none the bus
// can start, or one that does not reply), as the proxy is made all the same and lists nothing then.
// The store counts as failed again when the registry leaves the bus. Once the bus has answered, the
// registry's name is watched: when a registry comes onto the bus while the store is failed (started
// again after a crash or an update, or for the first time), the store connects to it by itself and
// tells of it with stateChanged(). A client is opened per calendar on
// first use and kept, with a view that reports every change.
class EdsEventStore final : public EventStore {
    Q_OBJECT
public:
    explicit EdsEventStore(QObject* parent = nullptr);
    ~EdsEventStore() override;

    State state() const override;
    void connect(std::function<void(bool)> done) override;
    QList<EventStoreCalendar> calendars(EntityType type) const override;
    void fetchEvents(
        const QDateTime& start, const QDateTime& end, std::function<void(QList<Occurrence>)> done) override;
    void fetchReminders(std::function<void(QList<ReminderItem>)> done) override;
    void setCompleted(const QString& id, bool completed, Completion done) override;
    void addReminder(const QString& title, const std::optional<QString>& listID, Completion done) override;
    std::optional<QString> applicationURL(EntityType type) const override;

    // For when the process ends next: lets go of the data server's clients, their views and the
    // registry without closing them. Closing waits for the server's answer to each (at times some
    // milliseconds, up to 25 s for a server that hangs); the server drops them itself when this
    // process leaves the bus. The store answers nobody after this.
    void leaveToTheEnd();

    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace pelvane
