#include "platform/linux/EdsEventStore.h"

#include "platform/SystemLog.h"
#include "platform/linux/CalendarApplications.h"
#include "platform/linux/EdsComponents.h"

#include <QColor>
#include <QHash>
#include <QMetaObject>
#include <QThreadPool>
#include <QTimeZone>
#include <QUrl>

#include <mutex>

// GLib's headers use "signals" as a name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libecal/libecal.h>
#include <libedataserver/libedataserver.h>
#pragma pop_macro("signals")

namespace pelvane {

namespace {

using eds::GRef;
using eds::systemZone;
using eds::text;

constexpr const char* registryBusName = "org.gnome.evolution.dataserver.Sources5";
// How long a calendar's backend may take to come online when it is opened.
constexpr guint32 connectWaitSeconds = 30;
// Not waiting at all: the calendar is read as the backend has it.
constexpr guint32 noConnectWait = guint32(-1);

QString describe(const GError* error)
{
    return error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
}

const char* extensionName(EntityType type)
{
    return type == EntityType::event ? E_SOURCE_EXTENSION_CALENDAR : E_SOURCE_EXTENSION_TASK_LIST;
}

// Whether the registry lists any source at all, enabled or not.
bool listsSources(ESourceRegistry* registry)
{
    GList* sources = e_source_registry_list_sources(registry, nullptr);
    const bool any = sources != nullptr;
    g_list_free_full(sources, g_object_unref);
    return any;
}

StoreColor sourceColor(ESource* source, EntityType type)
{
    if (!e_source_has_extension(source, extensionName(type)))
        return std::nullopt;
    auto* selectable = static_cast<ESourceSelectable*>(e_source_get_extension(source, extensionName(type)));
    gchar* colorName = e_source_selectable_dup_color(selectable);
    const QColor color(QString::fromUtf8(colorName ? colorName : ""));
    g_free(colorName);
    if (!color.isValid())
        return std::nullopt;
    return quint32(color.rgb() & 0xFFFFFF);
}

} // namespace

// Carries answers from worker threads to the store, as long as there is one.
struct Relay {
    std::mutex mutex;
    QObject* target = nullptr;

    void post(std::function<void()> work)
    {
        std::lock_guard lock(mutex);
        if (target)
            QMetaObject::invokeMethod(target, std::move(work), Qt::QueuedConnection);
    }
};

struct Client {
    EntityType type = EntityType::event;
    GRef<ECalClient> client;
    GRef<ECalClientView> view;
    bool connecting = false;
    QList<std::function<void(ECalClient*)>> waiting;
};

struct EdsEventStore::Private {
    EdsEventStore* store = nullptr;
    // Cancelled when the store goes: what is under way then answers nobody.
    GRef<GCancellable> cancellable {g_cancellable_new()};
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    std::shared_ptr<Relay> relay = std::make_shared<Relay>();
    QThreadPool workers;

    State state = State::notConnected;
    bool connecting = false;
    QList<std::function<void(bool)>> connectWaiters;
    GRef<ESourceRegistry> registry;
    QList<gulong> registrySignals;
    // Watches the registry's name on the session bus from the first answer on, for the store's life.
    guint nameWatch = 0;
    // Whether the watch last saw the name owned, and how often it saw it come and go.
    bool registryOnBus = false;
    quint64 arrivals = 0;
    quint64 departures = 0;
    // The reason of the last failed connection, logged once however often it repeats.
    QString lastFailure;
    QHash<QString, Client> clients;
    // The tasks of the last fetch as the data server had them, by id, and those before a tick.
    QHash<QString, GRef<ICalComponent>> fetchedTasks;
    QHash<QString, GRef<ICalComponent>> keptTasks;

    ~Private()
    {
        if (nameWatch)
            g_bus_unwatch_name(std::exchange(nameWatch, 0));
        disconnectRegistry();
    }

    void disconnectRegistry()
    {
        for (gulong handler : std::exchange(registrySignals, {}))
            g_signal_handler_disconnect(registry.get(), handler);
        for (Client& client : clients)
            forget(client);
        clients.clear();
        registry.reset();
    }

    // Runs `work` with the calendar's client, opening it first when needed; with none when it
    // cannot be opened.
    void withClient(const QString& uid, EntityType type, std::function<void(ECalClient*)> work);
    void clientConnected(const QString& uid, GRef<ECalClient> client, const GError* error);
    // Hands the opened client (none when it failed) to those waiting for it.
    void clientReady(const QString& uid, GRef<ECalClient> client, GRef<ECalClientView> view);
    // Makes the registry's proxy; answers the waiters, or tells of the state when none waits.
    void startConnecting();
    void connectingEnded(
        GRef<ESourceRegistry> made, const GError* error, quint64 arrivalsBefore, quint64 departuresBefore);
    void watchRegistry();
    void registryAppeared();
    void registryLost();
    // The calendar factory ended under this client (a crash, an update, a signal): the opened
    // clients are dropped, and the next load opens the calendars anew, which starts the factory again.
    void backendDied(const QString& uid, EClient* client);
    void forget(Client& client);
};

namespace {

// A GLib callback's data: the work to run, if the store is still there.
struct Call {
    std::weak_ptr<bool> alive;
    std::function<void(GObject*, GAsyncResult*)> work;
};

gpointer call(const std::shared_ptr<bool>& alive, std::function<void(GObject*, GAsyncResult*)> work)
{
    return new Call {alive, std::move(work)};
}

void callDone(GObject* source, GAsyncResult* result, gpointer data)
{
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    call->work(source, result);
}

void emitChanged(gpointer data)
{
    auto* store = static_cast<EdsEventStore*>(data);
    emit store->changed();
}

void viewChanged(ECalClientView*, gpointer, gpointer data)
{
    emitChanged(data);
}

// What a client's "backend-died" handler is given: the store and the calendar's uid.
struct Death {
    EdsEventStore::Private* store;
    QString uid;
};

void onBackendDied(EClient* client, gpointer data);

void onRegistryAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer data)
{
    static_cast<EdsEventStore::Private*>(data)->registryAppeared();
}

void onRegistryVanished(GDBusConnection*, const gchar*, gpointer data)
{
    static_cast<EdsEventStore::Private*>(data)->registryLost();
}

} // namespace

void EdsEventStore::Private::startConnecting()
{
    connecting = true;
    e_source_registry_new(cancellable.get(), callDone,
        call(alive,
            [this, alive = std::weak_ptr<bool>(alive), arrivalsBefore = arrivals,
                departuresBefore = departures](GObject*, GAsyncResult* result) {
                GError* error = nullptr;
                GRef<ESourceRegistry> made(e_source_registry_new_finish(result, &error));
                if (!alive.expired())
                    connectingEnded(std::move(made), error, arrivalsBefore, departuresBefore);
                g_clear_error(&error);
            }));
}

void EdsEventStore::Private::connectingEnded(
    GRef<ESourceRegistry> made, const GError* error, quint64 arrivalsBefore, quint64 departuresBefore)
{
    connecting = false;
    const State before = state;
    QString silence;
    // A registry that left while its proxy was made, and is not back, is not there to ask; its
    // return is watched.
    if (made && departures != departuresBefore && !registryOnBus) {
        made.reset();
        silence = QStringLiteral("it left the session bus");
    }
    // The proxy is made even when no data server owns the registry's name (none installed, none the
    // bus can start): it then lists nothing. A data server that answered lists its sources, its own
    // calendar and task list at least, so an empty registry means nobody answered, not "no calendars".
    if (made && !listsSources(made.get())) {
        made.reset();
        silence = QStringLiteral("no calendar service answers on the session bus");
        // One came while the proxy was made: it is asked now, the waiters answered when it has been.
        if (arrivals != arrivalsBefore && registryOnBus) {
            startConnecting();
            return;
        }
    }
    if (!made) {
        const QString reason = error ? describe(error) : silence;
        if (reason != lastFailure)
            SystemLog::shared().write(QStringLiteral("pelvane: could not reach the calendars: ") + reason);
        lastFailure = reason;
        state = State::failed;
    } else {
        lastFailure.clear();
        registry = std::move(made);
        for (const char* signal :
            {"source-added", "source-removed", "source-changed", "source-enabled", "source-disabled"})
            registrySignals.append(
                g_signal_connect_swapped(registry.get(), signal, G_CALLBACK(emitChanged), store));
        state = State::connected;
    }
    const bool connected = state == State::connected;
    // The bus answered (the registry is there, or the bus knows it not): its name is watched, so
    // that a registry started later, or again, is connected to at once.
    if (connected || !error || error->domain == G_DBUS_ERROR)
        watchRegistry();
    const QList<std::function<void(bool)>> waiters = std::exchange(connectWaiters, {});
    if (waiters.isEmpty() && state != before)
        emit store->stateChanged();
    for (const auto& waiter : waiters)
        waiter(connected);
}

void EdsEventStore::Private::watchRegistry()
{
    if (nameWatch)
        return;
    nameWatch = g_bus_watch_name(G_BUS_TYPE_SESSION, registryBusName, G_BUS_NAME_WATCHER_FLAGS_NONE,
        onRegistryAppeared, onRegistryVanished, this, nullptr);
}

void EdsEventStore::Private::registryAppeared()
{
    registryOnBus = true;
    ++arrivals;
    if (state != State::failed || connecting)
        return;
    SystemLog::shared().write(QStringLiteral("pelvane: the calendar service is on the session bus"));
    startConnecting();
}

void EdsEventStore::Private::registryLost()
{
    if (std::exchange(registryOnBus, false))
        ++departures;
    if (state != State::connected)
        return;
    SystemLog::shared().write(QStringLiteral("pelvane: the calendar service left the session bus"));
    disconnectRegistry();
    state = State::failed;
    emit store->stateChanged();
}

void EdsEventStore::Private::forget(Client& client)
{
    if (client.client)
        g_signal_handlers_disconnect_matched(client.client.get(), G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
            reinterpret_cast<gpointer>(onBackendDied), nullptr);
    if (client.view) {
        g_signal_handlers_disconnect_by_data(client.view.get(), store);
        e_cal_client_view_stop(client.view.get(), nullptr);
    }
}

void EdsEventStore::Private::backendDied(const QString& uid, EClient* client)
{
    const auto entry = clients.find(uid);
    if (entry == clients.end() || E_CLIENT(entry->client.get()) != client)
        return;
    SystemLog::shared().write(
        QStringLiteral("pelvane: the calendar service ended under the calendar ") + uid);
    // One factory serves every calendar and task list: all the opened ones went with it, and go here
    // at once, so that the load this asks for reads none of them through a dead client. Those still
    // being opened answer their waiters themselves.
    clients.removeIf([this](QHash<QString, Client>::iterator it) {
        if (!it->client)
            return false;
        forget(*it);
        return true;
    });
    emit store->changed();
}

void EdsEventStore::Private::withClient(
    const QString& uid, EntityType type, std::function<void(ECalClient*)> work)
{
    Client& entry = clients[uid];
    if (entry.client) {
        work(entry.client.get());
        return;
    }
    entry.type = type;
    entry.waiting.append(std::move(work));
    if (entry.connecting)
        return;
    GRef<ESource> source(
        registry ? e_source_registry_ref_source(registry.get(), uid.toUtf8().constData()) : nullptr);
    if (!source) {
        for (auto& waiting : std::exchange(clients[uid].waiting, {}))
            waiting(nullptr);
        clients.remove(uid);
        return;
    }
    entry.connecting = true;
    // Once the registry has left the bus and come back, the calendar factory still reports its
    // backends' connection to the registry that left, so the new one never hears that a calendar is
    // online: waiting for it would wait its whole time, with the calendar meanwhile shown empty.
    e_cal_client_connect(source.get(),
        type == EntityType::event ? E_CAL_CLIENT_SOURCE_TYPE_EVENTS : E_CAL_CLIENT_SOURCE_TYPE_TASKS,
        departures == 0 ? connectWaitSeconds : noConnectWait, cancellable.get(), callDone,
        call(alive, [this, uid, alive = std::weak_ptr<bool>(alive)](GObject*, GAsyncResult* result) {
            GError* error = nullptr;
            GRef<ECalClient> client(E_CAL_CLIENT(e_cal_client_connect_finish(result, &error)));
            if (alive.expired()) {
                g_clear_error(&error);
                return;
            }
            clientConnected(uid, std::move(client), error);
            g_clear_error(&error);
        }));
}

void EdsEventStore::Private::clientConnected(const QString& uid, GRef<ECalClient> client, const GError* error)
{
    if (!clients.contains(uid))
        return;
    if (!client) {
        SystemLog::shared().write(
            QStringLiteral("pelvane: could not open the calendar %1: %2").arg(uid, describe(error)));
        clientReady(uid, {}, {});
        return;
    }
    e_cal_client_set_default_timezone(client.get(), systemZone());
    // Every change of this calendar, by this program or another, is reported through its view. The
    // client is used only once the view watches, so no change after a first read goes unnoticed.
    e_cal_client_get_view(client.get(), "#t", cancellable.get(), callDone,
        call(alive, [this, uid, client, alive = std::weak_ptr<bool>(alive)](GObject*, GAsyncResult* result) {
            ECalClientView* view = nullptr;
            GError* error = nullptr;
            const bool made = e_cal_client_get_view_finish(client.get(), result, &view, &error);
            GRef<ECalClientView> owned(view);
            if (alive.expired() || !clients.contains(uid)) {
                g_clear_error(&error);
                return;
            }
            g_signal_connect_data(
                client.get(), "backend-died", G_CALLBACK(onBackendDied), new Death {this, uid},
                [](gpointer data, GClosure*) { delete static_cast<Death*>(data); }, GConnectFlags(0));
            if (made) {
                for (const char* signal : {"objects-added", "objects-modified", "objects-removed"})
                    g_signal_connect(view, signal, G_CALLBACK(viewChanged), store);
                e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
                e_cal_client_view_start(view, &error);
            }
            if (error)
                SystemLog::shared().write(
                    QStringLiteral("pelvane: could not watch the calendar %1: %2").arg(uid, describe(error)));
            g_clear_error(&error);
            clientReady(uid, client, std::move(owned));
        }));
}

void EdsEventStore::Private::clientReady(
    const QString& uid, GRef<ECalClient> client, GRef<ECalClientView> view)
{
    Client& entry = clients[uid];
    entry.connecting = false;
    const QList<std::function<void(ECalClient*)>> waiting = std::exchange(entry.waiting, {});
    if (!client)
        clients.remove(uid);
    else {
        entry.client = client;
        entry.view = std::move(view);
    }
    for (const auto& work : waiting)
        work(client.get());
}

namespace {

void onBackendDied(EClient* client, gpointer data)
{
    auto* death = static_cast<Death*>(data);
    death->store->backendDied(death->uid, client);
}

} // namespace

EdsEventStore::EdsEventStore(QObject* parent)
    : EventStore(parent)
    , d(std::make_unique<Private>())
{
    d->store = this;
    d->relay->target = this;
    d->workers.setMaxThreadCount(1);
}

EdsEventStore::~EdsEventStore()
{
    {
        std::lock_guard lock(d->relay->mutex);
        d->relay->target = nullptr;
    }
    *d->alive = false;
    g_cancellable_cancel(d->cancellable.get());
    d->workers.waitForDone();
}

void EdsEventStore::leaveToTheEnd()
{
    // Held where the leak checker looks, as the process's own memory is.
    struct LeftToTheEnd {
        std::mutex mutex;
        QList<GRef<GObject>> objects;
    };
    static auto* const left = new LeftToTheEnd;
    std::lock_guard lock(left->mutex);
    for (gulong handler : std::exchange(d->registrySignals, {}))
        g_signal_handler_disconnect(d->registry.get(), handler);
    const auto keep = [&](gpointer object) {
        if (object)
            left->objects.append(GRef<GObject>::share(G_OBJECT(object)));
    };
    for (const Client& client : std::as_const(d->clients)) {
        if (client.client)
            g_signal_handlers_disconnect_matched(client.client.get(), G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                reinterpret_cast<gpointer>(onBackendDied), nullptr);
        if (client.view)
            g_signal_handlers_disconnect_by_data(client.view.get(), this);
        keep(client.view.get());
        keep(client.client.get());
    }
    keep(d->registry.get());
    // Dropping these references leaves the objects alive, held above.
    d->clients.clear();
    d->registry.reset();
}

EventStore::State EdsEventStore::state() const
{
    return d->state;
}

void EdsEventStore::connect(std::function<void(bool)> done)
{
    if (d->state == State::connected) {
        done(true);
        return;
    }
    d->connectWaiters.append(std::move(done));
    if (!d->connecting)
        d->startConnecting();
}

QList<EventStoreCalendar> EdsEventStore::calendars(EntityType type) const
{
    QList<EventStoreCalendar> calendars;
    if (d->state != State::connected || !d->registry)
        return calendars;
    GList* sources = e_source_registry_list_enabled(d->registry.get(), extensionName(type));
    for (GList* node = sources; node; node = node->next) {
        auto* source = static_cast<ESource*>(node->data);
        calendars.append({text(e_source_get_uid(source)), text(e_source_get_display_name(source)),
            sourceColor(source, type)});
    }
    g_list_free_full(sources, g_object_unref);
    return calendars;
}

namespace {

// One fetch over several calendars: answers once the last of them has.
template <typename Item> struct Gathering {
    int remaining = 0;
    QList<Item> items;
    std::function<void(QList<Item>)> done;

    void add(QList<Item> more)
    {
        items.append(std::move(more));
        if (--remaining == 0)
            done(std::move(items));
    }
};

// What the occurrences of one calendar are gathered in; filled where the data server calls back.
struct InstanceHarvest {
    QString calendar;
    StoreColor color;
    ICalTimezone* zone = nullptr;
    QList<EventStore::Occurrence> occurrences;
    std::shared_ptr<Relay> relay;
    std::function<void(QList<EventStore::Occurrence>)> finish;
};

gboolean takeInstance(
    ICalComponent* component, ICalTime* start, ICalTime* end, gpointer data, GCancellable*, GError**)
{
    auto* harvest = static_cast<InstanceHarvest*>(data);
    EventStore::Occurrence occurrence
        = eds::occurrence(component, start, end, harvest->calendar, harvest->color, harvest->zone);
    harvest->occurrences.append(std::move(occurrence));
    return TRUE;
}

void harvestDone(gpointer data)
{
    std::unique_ptr<InstanceHarvest> harvest(static_cast<InstanceHarvest*>(data));
    harvest->relay->post(
        [finish = std::move(harvest->finish), occurrences = std::move(harvest->occurrences)]() mutable {
            finish(std::move(occurrences));
        });
}

} // namespace

void EdsEventStore::fetchEvents(
    const QDateTime& start, const QDateTime& end, std::function<void(QList<Occurrence>)> done)
{
    const QList<EventStoreCalendar> sources = calendars(EntityType::event);
    if (sources.isEmpty()) {
        done({});
        return;
    }
    auto gathering = std::make_shared<Gathering<Occurrence>>();
    gathering->remaining = int(sources.size());
    gathering->done = std::move(done);
    for (const EventStoreCalendar& source : sources) {
        d->withClient(source.id, EntityType::event,
            [this, gathering, source, start, end, alive = std::weak_ptr<bool>(d->alive)](ECalClient* client) {
                if (!client) {
                    gathering->add({});
                    return;
                }
                auto* harvest = new InstanceHarvest {source.id, source.color, systemZone(), {}, d->relay,
                    [gathering, alive](QList<Occurrence> occurrences) {
                        if (!alive.expired())
                            gathering->add(std::move(occurrences));
                    }};
                e_cal_client_generate_instances(client, time_t(start.toSecsSinceEpoch()),
                    time_t(end.toSecsSinceEpoch()), d->cancellable.get(), takeInstance, harvest, harvestDone);
            });
    }
}

void EdsEventStore::fetchReminders(std::function<void(QList<ReminderItem>)> done)
{
    const QList<EventStoreCalendar> sources = calendars(EntityType::reminder);
    if (sources.isEmpty()) {
        done({});
        return;
    }
    auto gathering = std::make_shared<Gathering<ReminderItem>>();
    gathering->remaining = int(sources.size());
    gathering->done = std::move(done);
    for (const EventStoreCalendar& source : sources) {
        d->withClient(source.id, EntityType::reminder, [this, gathering, source](ECalClient* client) {
            if (!client) {
                gathering->add({});
                return;
            }
            e_cal_client_get_object_list(client, "(not (is-completed?))", d->cancellable.get(), callDone,
                call(d->alive,
                    [this, gathering, source, alive = std::weak_ptr<bool>(d->alive)](
                        GObject* object, GAsyncResult* result) {
                        GSList* components = nullptr;
                        GError* error = nullptr;
                        const bool fetched = e_cal_client_get_object_list_finish(
                            E_CAL_CLIENT(object), result, &components, &error);
                        QList<ReminderItem> items;
                        if (!alive.expired() && !fetched)
                            SystemLog::shared().write(
                                QStringLiteral("pelvane: could not read the task list %1: %2")
                                    .arg(source.title, describe(error)));
                        g_clear_error(&error);
                        ICalTimezone* zone = systemZone();
                        // What the list had before goes; deleted tasks are not kept.
                        if (fetched && !alive.expired())
                            d->fetchedTasks.removeIf([prefix = source.id + u'/'](const auto& entry) {
                                return entry.key().startsWith(prefix);
                            });
                        for (GSList* node = components; node && !alive.expired(); node = node->next) {
                            // Each component is kept for a later tick or dropped here.
                            GRef<ICalComponent> owned(
                                static_cast<ICalComponent*>(std::exchange(node->data, nullptr)));
                            ICalComponent* component = owned.get();
                            auto item = eds::reminder(component, source.id, source.color, zone);
                            if (!item)
                                continue;
                            d->fetchedTasks.insert(item->id, std::move(owned));
                            items.append(std::move(*item));
                        }
                        g_slist_free_full(components, [](gpointer object) {
                            if (object)
                                g_object_unref(object);
                        });
                        if (!alive.expired())
                            gathering->add(std::move(items));
                    }));
        });
    }
}

void EdsEventStore::setCompleted(const QString& id, bool completed, Completion done)
{
    const QString listID = id.section(u'/', 0, 0);
    GRef<ICalComponent> component;
    if (completed) {
        const auto fetched = d->fetchedTasks.constFind(id);
        if (fetched == d->fetchedTasks.cend()) {
            // Gone from the store meanwhile: nothing to mark.
            done(std::nullopt);
            return;
        }
        component = GRef<ICalComponent>(i_cal_component_clone(fetched->get()));
        d->keptTasks.insert(id, GRef<ICalComponent>(i_cal_component_clone(fetched->get())));
    } else {
        auto kept = d->keptTasks.find(id);
        if (kept == d->keptTasks.end()) {
            done(std::nullopt);
            return;
        }
        component = *kept;
        d->keptTasks.erase(kept);
    }
    d->withClient(listID, EntityType::reminder,
        [this, id, completed, done = std::move(done), component](ECalClient* client) mutable {
            if (!client) {
                done(Error {QStringLiteral("the task list %1 cannot be opened").arg(id.section(u'/', 0, 0))});
                return;
            }
            auto save = [this, client = GRef<ECalClient>::share(client), component,
                            done = std::move(done)]() mutable {
                e_cal_client_modify_object(client.get(), component.get(), E_CAL_OBJ_MOD_ALL,
                    E_CAL_OPERATION_FLAG_NONE, d->cancellable.get(), callDone,
                    call(d->alive,
                        [done = std::move(done), alive = std::weak_ptr<bool>(d->alive)](
                            GObject* object, GAsyncResult* result) {
                            GError* error = nullptr;
                            const bool saved
                                = e_cal_client_modify_object_finish(E_CAL_CLIENT(object), result, &error);
                            const QString description = describe(error);
                            g_clear_error(&error);
                            if (alive.expired())
                                return;
                            done(saved ? std::nullopt : std::optional<Error>(Error {description}));
                        }));
            };
            if (!completed) {
                save();
                return;
            }
            // Marking may read the zones of a repeating task from the data server, synchronously.
            d->workers.start([relay = d->relay, client = GRef<ECalClient>::share(client), component,
                                 cancellable = d->cancellable, save = std::move(save)]() mutable {
                GError* error = nullptr;
                e_cal_util_mark_task_complete_sync(
                    component.get(), time_t(-1), client.get(), cancellable.get(), &error);
                g_clear_error(&error);
                relay->post(std::move(save));
            });
        });
}

void EdsEventStore::addReminder(const QString& title, const std::optional<QString>& listID, Completion done)
{
    if (d->state != State::connected || !d->registry) {
        done(Error {QStringLiteral("the calendars cannot be reached")});
        return;
    }
    QString target;
    if (listID) {
        const QList<EventStoreCalendar> lists = calendars(EntityType::reminder);
        if (std::ranges::any_of(lists, [&](const EventStoreCalendar& list) { return list.id == *listID; }))
            target = *listID;
    }
    if (target.isEmpty()) {
        if (GRef<ESource> fallback(e_source_registry_ref_default_task_list(d->registry.get())); fallback)
            target = text(e_source_get_uid(fallback.get()));
    }
    if (target.isEmpty()) {
        done(Error {QStringLiteral("there is no task list")});
        return;
    }
    d->withClient(
        target, EntityType::reminder, [this, title, target, done = std::move(done)](ECalClient* client) {
            if (!client) {
                done(Error {QStringLiteral("the task list %1 cannot be opened").arg(target)});
                return;
            }
            GRef<ICalComponent> task(i_cal_component_new_vtodo());
            gchar* uid = e_util_generate_uid();
            i_cal_component_set_uid(task.get(), uid);
            g_free(uid);
            i_cal_component_set_summary(task.get(), title.toUtf8().constData());
            GRef<ICalTime> now(i_cal_time_new_current_with_zone(i_cal_timezone_get_utc_timezone()));
            i_cal_component_take_property(task.get(), i_cal_property_new_created(now.get()));
            i_cal_component_set_dtstamp(task.get(), now.get());
            e_cal_client_create_object(client, task.get(), E_CAL_OPERATION_FLAG_NONE, d->cancellable.get(),
                callDone,
                call(d->alive,
                    [done = std::move(done), alive = std::weak_ptr<bool>(d->alive)](
                        GObject* object, GAsyncResult* result) {
                        gchar* uid = nullptr;
                        GError* error = nullptr;
                        const bool saved
                            = e_cal_client_create_object_finish(E_CAL_CLIENT(object), result, &uid, &error);
                        const QString description = describe(error);
                        g_free(uid);
                        g_clear_error(&error);
                        if (alive.expired())
                            return;
                        done(saved ? std::nullopt : std::optional<Error>(Error {description}));
                    }));
        });
}

std::optional<QString> EdsEventStore::applicationURL(EntityType type) const
{
    return CalendarApplications::find(type);
}

} // namespace pelvane
