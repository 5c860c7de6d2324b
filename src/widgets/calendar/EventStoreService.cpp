/*
 * Feeds calendar and reminder views from an EventStore. Once activate() has marked a side wanted,
 * store signals, the minute ticker and answered connection requests all lead to reload(), which
 * re-reads the access, publishes the calendars at once and the items when their fetch answers. The
 * two sides run in parallel but share one connection request, one ticker and one last-reload time.
 * Reminders just ticked off are held here and merged into the fetched ones, so they stay listed
 * until their linger ends or is undone. Callbacks given to the store check a weak m_alive first,
 * since they may answer after the service is destroyed.
 */
#include "widgets/calendar/EventStoreService.h"

#include "core/Texts.h"
#include "core/calendar/EventStoreRules.h"
#include "platform/Clock.h"
#include "platform/EventStore.h"
#include "platform/Scheduler.h"
#include "platform/SystemLog.h"
#include "platform/Workspace.h"

#include <QPointer>
#include <QTimeZone>

namespace pelvane {

namespace {

EventStoreService* sharedService = nullptr;

void logSaveFailure(const Error& error)
{
    SystemLog::shared().write(QStringLiteral("pelvane: could not save reminder: ") + error.description);
}

} // namespace

EventStoreService::EventStoreService(
    const Clock& clock, Scheduler& scheduler, EventStore& store, Workspace* workspace, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_scheduler(scheduler)
    , m_store(store)
    , m_workspace(workspace)
    , m_alive(std::make_shared<bool>(true))
{
    updateStatus();
    // The access is brought up to date at once, while the reload goes through the coalescing delay
    // and does not happen before a first activation.
    QObject::connect(&m_store, &EventStore::stateChanged, this, [this] {
        updateStatus();
        storeChanged();
    });
}

EventStoreService::~EventStoreService()
{
    *m_alive = false;
    // Clears the pointer only if it is this instance, so destroying another service leaves the
    // shared one in place.
    if (sharedService == this)
        sharedService = nullptr;
}

EventStoreService* EventStoreService::shared()
{
    return sharedService;
}

void EventStoreService::setShared(EventStoreService* service)
{
    sharedService = service;
}

QString EventStoreService::privacySettingsURL(EntityType type)
{
    return QStringLiteral("x-apple.systempreferences:") + QStringLiteral("com.apple.preference.security?")
        + (type == EntityType::event ? QStringLiteral("Privacy_Calendars")
                                     : QStringLiteral("Privacy_Reminders"));
}

void EventStoreService::updateStatus()
{
    // Maps the store's one state to a side's access, given what that side had before. On failure a
    // granted side stays granted, while one still notDetermined becomes denied.
    const auto accessNow = [state = m_store.state()](Access current) {
        switch (state) {
        case EventStore::State::notConnected:
            return Access::notDetermined;
        case EventStore::State::connected:
            return Access::granted;
        case EventStore::State::failed:
            // A store that reached its calendars once and lost them has its service away for a
            // while (ended, restarted, updated): nothing withdrew the access, so it stays, and what
            // was loaded stays shown until the store is back.
            return current == Access::granted ? Access::granted : Access::denied;
        }
        return current;
    };
    if (const Access access = accessNow(m_eventAccess); m_eventAccess != access) {
        m_eventAccess = access;
        emit eventAccessChanged();
    }
    if (const Access access = accessNow(m_reminderAccess); m_reminderAccess != access) {
        m_reminderAccess = access;
        emit reminderAccessChanged();
    }
}

// True only for a failure after access was granted. A store that failed without ever connecting is
// not away: its sides are denied, and a reload then publishes empty lists.
bool EventStoreService::isAway() const
{
    return m_store.state() == EventStore::State::failed
        && (m_eventAccess == Access::granted || m_reminderAccess == Access::granted);
}

// Judged by the calendars, not the items: a side with calendars but an empty day counts as loaded,
// while one without any calendar is loaded again at each activation.
bool EventStoreService::hasLoaded(EntityType type) const
{
    return type == EntityType::event ? !m_eventCalendars.isEmpty() : !m_reminderLists.isEmpty();
}

void EventStoreService::activate(EntityType type)
{
    (type == EntityType::event ? m_wantsEvents : m_wantsReminders) = true;
    startObserving();
    if (access(type) != Access::notDetermined) {
        if (!hasLoaded(type))
            reload(type);
        return;
    }
    requestAccess(type);
}

// One connection answers for both sides: a side asking while the other's request is under way
// is loaded when that one ends.
void EventStoreService::requestAccess(EntityType type)
{
    (type == EntityType::event ? m_requestedEvents : m_requestedReminders) = true;
    if (m_requesting)
        return;
    m_requesting = true;
    // The answer's flag is ignored, because reload() reads the outcome from the store's state
    // through updateStatus().
    m_store.connect([this, alive = std::weak_ptr<bool>(m_alive)](bool) {
        if (alive.expired())
            return;
        m_requesting = false;
        // Access decides both sides at once: every side a view shows is loaded now, not at the next
        // minute, so none shows an empty day meanwhile.
        const bool events = std::exchange(m_requestedEvents, false) || m_wantsEvents;
        // The exchange must stand first in the condition: behind a true m_wantsEvents it would be
        // skipped, and the request would stay marked after it was answered. The same holds for the
        // reminders below.
        const bool reminders = std::exchange(m_requestedReminders, false) || m_wantsReminders;
        if (events)
            reload(EntityType::event);
        if (reminders)
            reload(EntityType::reminder);
        if (!events && !reminders)
            updateStatus();
    });
}

void EventStoreService::requestAccessOrOpenSettings(EntityType type)
{
    const Access current = access(type);
    if (current == Access::notDetermined) {
        requestAccess(type);
        return;
    }
    if (m_workspace)
        m_workspace->openURL(privacySettingsURL(type));
    // No settings pane grants access here; a click after a failure tries the store once more.
    if (current == Access::denied)
        requestAccess(type);
}

void EventStoreService::startObserving()
{
    if (m_observing)
        return;
    m_observing = true;
    QObject::connect(&m_store, &EventStore::changed, this, &EventStoreService::storeChanged);
    // The activation loads at once; the minute's reload follows.
    if (m_viewers > 0)
        armTicker();
}

void EventStoreService::acquire()
{
    // Only the step from no viewer to one starts the ticker; further viewers share it.
    if (m_viewers++ == 0)
        resumeTicker();
}

void EventStoreService::release()
{
    // A release without a matching acquire is ignored, so the count never drops below zero and the
    // next acquire() still sees the first viewer.
    if (m_viewers == 0)
        return;
    if (--m_viewers == 0)
        m_ticker.cancel();
}

// Keeps the minute's rhythm across a time out of sight. With the last reload at 100 s, a view
// returning at 130 s waits until 160 s, while one returning at 200 s reloads at once and next at
// 260 s. Hiding and showing a view quickly therefore does not load each time.
void EventStoreService::resumeTicker()
{
    if (!m_observing || m_viewers == 0 || m_ticker.isActive())
        return;
    const auto now = m_clock.monotonic();
    if (m_lastReload && now < *m_lastReload + tickInterval) {
        m_ticker = m_scheduler.atMonotonic(*m_lastReload + tickInterval, [this] {
            armTicker();
            tick();
        });
        return;
    }
    armTicker();
    tick();
}

void EventStoreService::armTicker()
{
    m_ticker = m_scheduler.atMonotonic(m_clock.monotonic() + tickInterval, [this] {
        armTicker();
        tick();
    });
}

void EventStoreService::tick()
{
    // A store that lost its calendars, or never reached them, is asked again: a data server that
    // ended is started anew by the asking, which nothing else in a plain session may do. The answer
    // loads every wanted side.
    if (m_store.state() == EventStore::State::failed && (m_wantsEvents || m_wantsReminders)) {
        // requestAccess() does not note the time itself. Without this line, a view coming back
        // into sight soon after would ask the store again instead of waiting out the minute.
        m_lastReload = m_clock.monotonic();
        // Either side will do for the request, since its answer also loads the other one if it is
        // wanted.
        requestAccess(m_wantsEvents ? EntityType::event : EntityType::reminder);
        return;
    }
    reloadWanted();
}

void EventStoreService::storeChanged()
{
    // The first change sets the time and later ones do not push it back: changes at 0, 100 and 200
    // ms give one reload at 250 ms, and a change at 300 ms starts a new wait until 550 ms. A
    // steady stream of changes thus cannot hold the reload off.
    if (!m_observing || m_pendingChange.isActive())
        return;
    m_pendingChange = m_scheduler.after(changeCoalescing, [this] { reloadWanted(); });
}

void EventStoreService::reloadWanted()
{
    if (m_wantsEvents)
        reload(EntityType::event);
    if (m_wantsReminders)
        reload(EntityType::reminder);
}

void EventStoreService::reload(EntityType type)
{
    m_lastReload = m_clock.monotonic();
    // Must come before the load, which chooses between fetching and clearing by the access set
    // here.
    updateStatus();
    if (type == EntityType::event)
        reloadEvents();
    else
        reloadReminders();
}

void EventStoreService::reloadEvents()
{
    // Returns before taking a load number, so a fetch already under way may still publish its
    // answer.
    if (isAway())
        return;
    // Numbers the loads so that an older answer never replaces a newer one. If loads 1 and 2 are
    // under way and 2 lands first, m_eventsPublished becomes 2 and load 1 is dropped, as 1 < 2. If
    // they land in order, both are published in turn.
    const quint64 load = ++m_eventLoads;
    if (m_eventAccess != Access::granted) {
        // Clearing counts as a published load, so a fetch started while access was granted cannot
        // fill the list again afterwards.
        m_eventsPublished = load;
        setEvents({});
        setEventCalendars({});
        return;
    }
    QList<EventStoreCalendar> calendars = m_store.calendars(EntityType::event);
    sortCalendars(calendars);
    // Published before the fetch is started, so for a while the new calendars may stand beside the
    // events of the load before.
    setEventCalendars(std::move(calendars));
    // The window is worked out anew at each load from the wall clock and the current time zone, so
    // the first reload after midnight moves it to the new day.
    const EventWindow window = eventWindow(m_clock.now(), QTimeZone::systemTimeZone());
    m_store.fetchEvents(window.start, window.end,
        [this, alive = std::weak_ptr<bool>(m_alive), load](QList<EventStore::Occurrence> occurrences) {
            if (alive.expired() || load < m_eventsPublished)
                return;
            m_eventsPublished = load;
            QList<CalendarEventItem> events;
            events.reserve(occurrences.size());
            for (EventStore::Occurrence& occurrence : occurrences) {
                occurrence.item.videoURL = findVideoCallLink(occurrence.linkTexts);
                events.append(std::move(occurrence.item));
            }
            sortEvents(events);
            setEvents(std::move(events));
        });
}

void EventStoreService::reloadReminders()
{
    if (isAway())
        return;
    const quint64 load = ++m_reminderLoads;
    if (m_reminderAccess != Access::granted) {
        m_remindersPublished = load;
        setReminders({});
        setReminderLists({});
        return;
    }
    QList<EventStoreCalendar> lists = m_store.calendars(EntityType::reminder);
    sortCalendars(lists);
    setReminderLists(std::move(lists));
    m_store.fetchReminders([this, alive = std::weak_ptr<bool>(m_alive), load](QList<ReminderItem> fetched) {
        if (alive.expired() || load < m_remindersPublished)
            return;
        m_remindersPublished = load;
        // The lingering reminders are read when the answer lands, not when the fetch starts, so
        // one ticked off or undone in between is treated as it stands now.
        setReminders(mergeReminders(std::move(fetched), lingering()));
    });
}

QList<ReminderItem> EventStoreService::lingering() const
{
    QList<ReminderItem> items;
    // Goes by the order list because a QHash keeps no order of its own.
    for (const QString& id : m_completedOrder)
        items.append(m_completed.value(id));
    return items;
}

void EventStoreService::setEvents(QList<CalendarEventItem> events)
{
    m_events = std::move(events);
    emit eventsChanged();
}

void EventStoreService::setReminders(QList<ReminderItem> reminders)
{
    m_reminders = std::move(reminders);
    emit remindersChanged();
}

void EventStoreService::setEventCalendars(QList<EventStoreCalendar> calendars)
{
    m_eventCalendars = std::move(calendars);
    emit eventCalendarsChanged();
}

void EventStoreService::setReminderLists(QList<EventStoreCalendar> lists)
{
    m_reminderLists = std::move(lists);
    emit reminderListsChanged();
}

void EventStoreService::setLastCompleted(std::optional<ReminderItem> item)
{
    if (m_lastCompleted == item)
        return;
    m_lastCompleted = std::move(item);
    emit lastCompletedChanged();
}

void EventStoreService::complete(const ReminderItem& item)
{
    // A second tick while the first still lingers changes nothing: neither the timer nor the save
    // is started again.
    if (m_completed.contains(item.id))
        return;
    m_completed.insert(item.id, item);
    m_completedOrder.append(item.id);
    // The token tells two completions of one reminder apart. If it is ticked off with token 5,
    // undone and ticked off again with token 6, a late save failure of the first finds 6 in
    // m_lingers and leaves the second alone.
    const quint64 token = m_nextLingerToken++;
    // Each completion ends only its own linger: one undone and made again lingers its full time.
    m_lingers[item.id] = Linger {token,
        m_scheduler.atMonotonic(
            m_clock.monotonic() + lingerTime, [this, id = item.id, token] { endLinger(id, token); })};
    emit completedChanged();
    setLastCompleted(item);
    m_store.setCompleted(item.id, true,
        [this, alive = std::weak_ptr<bool>(m_alive), id = item.id, token](std::optional<Error> error) {
            if (alive.expired() || !error)
                return;
            logSaveFailure(*error);
            // The store still has it open: show that at once rather than a tick that did not happen.
            endLinger(id, token);
        });
}

// Reached from the linger's timer and from a failed save. Whichever comes first erases the entry,
// and the other then finds no matching token and returns.
void EventStoreService::endLinger(const QString& id, quint64 token)
{
    const auto linger = m_lingers.find(id);
    if (linger == m_lingers.end() || linger->second.token != token)
        return;
    m_lingers.erase(linger);
    m_completed.remove(id);
    m_completedOrder.removeOne(id);
    emit completedChanged();
    if (m_lastCompleted && m_lastCompleted->id == id)
        setLastCompleted(std::nullopt);
    // Loads directly rather than through reload(), so m_lastReload and with it the minute's rhythm
    // stay untouched.
    reloadReminders();
}

std::function<void(const ReminderItem&)> EventStoreService::completing(EventStoreService* service)
{
    return [service = QPointer(service)](const ReminderItem& item) {
        if (service)
            service->complete(item);
    };
}

std::function<void(const QString&)> EventStoreService::undoingCompletion(EventStoreService* service)
{
    return [service = QPointer(service)](const QString& id) {
        if (service)
            service->undoCompletion(id);
    };
}

void EventStoreService::undoCompletion(const QString& id)
{
    // Only a reminder that still lingers can be undone; once its linger has ended, the call does
    // nothing and the store is not asked.
    if (!m_completed.remove(id))
        return;
    m_completedOrder.removeOne(id);
    // With the entry gone, a save failure of the undone completion that arrives later is logged
    // but ends no linger.
    m_lingers.erase(id);
    emit completedChanged();
    if (m_lastCompleted && m_lastCompleted->id == id)
        setLastCompleted(std::nullopt);
    m_store.setCompleted(id, false, [this, alive = std::weak_ptr<bool>(m_alive)](std::optional<Error> error) {
        if (alive.expired())
            return;
        if (error)
            logSaveFailure(*error);
        // Loads after a failed save too, so that the list shows what the store really holds.
        reloadReminders();
    });
}

void EventStoreService::addReminder(
    const QString& title, const std::optional<QString>& listID, std::function<void(bool)> done)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty() || m_reminderAccess != Access::granted || isAway()) {
        done(false);
        return;
    }
    m_store.addReminder(trimmed, listID,
        [this, alive = std::weak_ptr<bool>(m_alive), done = std::move(done)](std::optional<Error> error) {
            // Once the service is gone, `done` is not called at all, so a caller must not count on
            // hearing an answer.
            if (alive.expired())
                return;
            if (error) {
                logSaveFailure(*error);
                done(false);
                return;
            }
            // This only starts the load. The new reminder may not yet be in reminders() when
            // `done` hears true.
            reloadReminders();
            done(true);
        });
}

void EventStoreService::openCalendar(const std::optional<CalendarEventItem>&)
{
    openApp(QStringLiteral("com.apple.iCal"));
}

bool EventStoreService::canOpenApp(EntityType type) const
{
    return m_store.applicationURL(type).has_value();
}

QString EventStoreService::noApplicationText(EntityType type)
{
    return type == EntityType::event ? Text::localized("No calendar application is installed")
                                     : Text::localized("No tasks application is installed");
}

QString EventStoreService::noServiceText()
{
    return Text::localized("No calendar service");
}

QString EventStoreService::noServiceExplanation()
{
    return Text::localized("Calendars and reminders are read from the desktop’s calendar service (Evolution "
                           "Data Server), which is not running or not installed. They appear here by "
                           "themselves once it runs.");
}

void EventStoreService::openApp(const QString& bundleIdentifier)
{
    if (!m_workspace)
        return;
    // Any identifier other than the reminders one, even an unknown one, counts as the calendar
    // application.
    const EntityType type
        = bundleIdentifier == QLatin1String("com.apple.reminders") ? EntityType::reminder : EntityType::event;
    if (const auto url = m_store.applicationURL(type))
        m_workspace->openApplication(*url);
}

} // namespace pelvane
