#include "platform/LocalTimeZone.h"

#include <QCoreApplication>
#include <QFileSystemWatcher>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace pelvane {

namespace {

struct Kept {
    QTimeZone zone;
    std::optional<std::string> tz; // TZ when the zone was read
    bool stale = true;
    std::unique_ptr<QFileSystemWatcher> watch;
};

Kept& kept()
{
    static Kept kept;
    return kept;
}

std::optional<std::string> tzVariable()
{
    const char* value = std::getenv("TZ");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void watchSystemZone(Kept& state)
{
    auto* application = QCoreApplication::instance();
    if (state.watch || !application)
        return;
    state.watch = std::make_unique<QFileSystemWatcher>();
    // Setting the zone replaces the link /etc/localtime (a change of /etc) or rewrites the file it
    // names; either makes the next reading read the zone again. The watch goes with the application.
    state.watch->addPaths({QStringLiteral("/etc/localtime"), QStringLiteral("/etc")});
    const auto stale = [] { kept().stale = true; };
    QObject::connect(state.watch.get(), &QFileSystemWatcher::fileChanged, stale);
    QObject::connect(state.watch.get(), &QFileSystemWatcher::directoryChanged, stale);
    QObject::connect(application, &QObject::destroyed, [] { kept().watch.reset(); });
}

} // namespace

QTimeZone LocalTimeZone::zone()
{
    Kept& state = kept();
    auto tz = tzVariable();
    // Without a watch (no application yet) nothing would tell of a change: the zone is read each time.
    if (state.stale || !state.watch || tz != state.tz) {
        state.zone = QTimeZone::systemTimeZone();
        state.tz = std::move(tz);
        state.stale = false;
        watchSystemZone(state);
        // A replaced link ends the watch of the file it was.
        if (state.watch && state.watch->files().isEmpty())
            state.watch->addPath(QStringLiteral("/etc/localtime"));
    }
    return state.zone;
}

QDateTime LocalTimeZone::toLocal(const QDateTime& time)
{
    const QTimeZone local = zone();
    return local.isValid() ? time.toTimeZone(local) : time.toLocalTime();
}

} // namespace pelvane
