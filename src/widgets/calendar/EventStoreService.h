#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "platform/ScheduledTask.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace pelvane {

class Clock;
class EventStore;
class Scheduler;
class Workspace;

// The one source of the calendar and reminders views: access to the store, today's and
// tomorrow's events, the open reminders, the calendars and lists, and the reminders just ticked
// off. Main thread only.
//
// Views activate a side when they show it; from the first activation on, the service reloads every
// side ever activated whenever the store changes (a burst of changes counts once), for the rest of
// the run, and every minute while a view that shows the store's data is in sight (see acquire()).
// A store that loses the calendars it had reached (its service ended or stopped) is unavailable,
// not refused: access stays granted and the loaded lists stay as they were. When the store reaches
// its calendars again by itself, every activated side loads at once; while it cannot reach them, the
// minute's reload asks it to connect again instead.
// Loads answer later; a load that an earlier-started one overtook is dropped when it lands.
class EventStoreService final : public QObject {
    Q_OBJECT
public:
    using Access = EventStoreAccess;

    // How long a ticked-off reminder stays listed, shown done, with its undo.
    static constexpr std::chrono::seconds lingerTime {4};
    static constexpr std::chrono::seconds tickInterval {60};
    // Changes this close together reload once.
    static constexpr std::chrono::milliseconds changeCoalescing {250};

    EventStoreService(const Clock& clock, Scheduler& scheduler, EventStore& store,
        Workspace* workspace = nullptr, QObject* parent = nullptr);
    ~EventStoreService() override;

    // The application's instance; none in tests that do not make one.
    static EventStoreService* shared();
    static void setShared(EventStoreService* service);

    Access eventAccess() const { return m_eventAccess; }
    Access reminderAccess() const { return m_reminderAccess; }
    Access access(EntityType type) const
    {
        return type == EntityType::event ? m_eventAccess : m_reminderAccess;
    }
    // From the start of today to the start of the day after tomorrow, by start.
    const QList<CalendarEventItem>& events() const { return m_events; }
    // The open reminders and the lingering ticked-off ones, due ones first.
    const QList<ReminderItem>& reminders() const { return m_reminders; }
    // By title, then id.
    const QList<EventStoreCalendar>& eventCalendars() const { return m_eventCalendars; }
    const QList<EventStoreCalendar>& reminderLists() const { return m_reminderLists; }
    // The reminders ticked off less than `lingerTime` ago, by id.
    const QHash<QString, ReminderItem>& completed() const { return m_completed; }
    const std::optional<ReminderItem>& lastCompleted() const { return m_lastCompleted; }

    // Marks the side wanted, starts watching the store and loads, or asks for access first.
    void activate(EntityType type);
    // A view showing the store's data counts itself in while it is in sight, and out when it is not:
    // the minute's reload runs only while one is, so nothing wakes the program at rest. Coming back
    // into sight after more than a minute reloads at once.
    void acquire();
    void release();
    int viewers() const { return m_viewers; }
    bool isTicking() const { return m_ticker.isActive(); }

    // Asks for access while undecided; otherwise opens the desktop's privacy settings (which Linux
    // has not), and when access was denied tries to connect once more.
    void requestAccessOrOpenSettings(EntityType type);
    // Re-reads the access and loads the side anew.
    void reload(EntityType type);

    void complete(const ReminderItem& item);
    void undoCompletion(const QString& id);
    // The two as callbacks for a reminder's row, which may outlive the service: once it is gone
    // they do nothing.
    static std::function<void(const ReminderItem&)> completing(EventStoreService* service);
    static std::function<void(const QString&)> undoingCompletion(EventStoreService* service);
    // Saves a reminder with the trimmed title into the list (the default list when there is no such
    // list or none is given). `done` hears whether it was saved: at once when the title is blank,
    // there is no access, the store is away or there is no list, else once the store answered.
    void addReminder(
        const QString& title, const std::optional<QString>& listID, std::function<void(bool)> done);

    // Whether an application that shows calendars (or tasks) is installed; what the buttons that open
    // one say instead when there is none.
    bool canOpenApp(EntityType type) const;
    static QString noApplicationText(EntityType type);

    // What the views say while the store cannot reach the calendars (access denied: on Linux nothing
    // refuses, the desktop's calendar service is away): a tile's few words, and the whole of it.
    static QString noServiceText();
    static QString noServiceExplanation();

    // Opens the calendar application; there is no way to show one event in it.
    void openCalendar(const std::optional<CalendarEventItem>& event);
    // "com.apple.iCal" opens the calendar application, "com.apple.reminders" the tasks application
    // (the calendar application where there is none); nothing when neither is installed.
    void openApp(const QString& bundleIdentifier);

    // The text of the privacy settings of a side.
    static QString privacySettingsURL(EntityType type);

signals:
    void eventAccessChanged();
    void reminderAccessChanged();
    // Sent on every load, also when nothing changed.
    void eventsChanged();
    void remindersChanged();
    void eventCalendarsChanged();
    void reminderListsChanged();
    void completedChanged();
    void lastCompletedChanged();

private:
    struct Linger {
        quint64 token = 0;
        ScheduledTask timer;
    };

    void updateStatus();
    void requestAccess(EntityType type);
    bool hasLoaded(EntityType type) const;
    // Whether the store lost the calendars it had reached: its service is away, and a load would
    // only empty what is shown.
    bool isAway() const;
    void startObserving();
    void armTicker();
    void resumeTicker();
    void tick();
    void storeChanged();
    void reloadWanted();
    void reloadEvents();
    void reloadReminders();
    void setEvents(QList<CalendarEventItem> events);
    void setReminders(QList<ReminderItem> reminders);
    void setEventCalendars(QList<EventStoreCalendar> calendars);
    void setReminderLists(QList<EventStoreCalendar> lists);
    void setLastCompleted(std::optional<ReminderItem> item);
    void endLinger(const QString& id, quint64 token);
    QList<ReminderItem> lingering() const;

    const Clock& m_clock;
    Scheduler& m_scheduler;
    EventStore& m_store;
    Workspace* m_workspace;
    std::shared_ptr<bool> m_alive;

    Access m_eventAccess = Access::notDetermined;
    Access m_reminderAccess = Access::notDetermined;
    QList<CalendarEventItem> m_events;
    QList<ReminderItem> m_reminders;
    QList<EventStoreCalendar> m_eventCalendars;
    QList<EventStoreCalendar> m_reminderLists;
    QHash<QString, ReminderItem> m_completed;
    // The ids of `m_completed` in the order they were ticked off.
    QList<QString> m_completedOrder;
    std::map<QString, Linger> m_lingers;
    quint64 m_nextLingerToken = 1;
    std::optional<ReminderItem> m_lastCompleted;

    bool m_wantsEvents = false;
    bool m_wantsReminders = false;
    bool m_requesting = false;
    bool m_requestedEvents = false;
    bool m_requestedReminders = false;
    bool m_observing = false;
    ScheduledTask m_ticker;
    int m_viewers = 0;
    // When the wanted sides were last reloaded, on the monotonic clock.
    std::optional<std::chrono::nanoseconds> m_lastReload;
    ScheduledTask m_pendingChange;

    quint64 m_eventLoads = 0;
    quint64 m_eventsPublished = 0;
    quint64 m_reminderLoads = 0;
    quint64 m_remindersPublished = 0;
};

} // namespace pelvane
