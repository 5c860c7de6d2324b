#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QString>
#include <gtest/gtest.h>

#include <expected>
#include <string>

#include <signal.h>

namespace pelvane {

// The data server's processes on the private session bus, by the names they own there: the registry of
// calendars and task lists, and the factory that opens them.
inline const QString registryService = QStringLiteral("org.gnome.evolution.dataserver.Sources5");
inline const QString calendarFactoryService = QStringLiteral("org.gnome.evolution.dataserver.Calendar8");

// The ways such a process ends under the Dock: asked to, and killed outright.
struct ProcessEnding {
    const char* name;
    int signal;
};
inline constexpr ProcessEnding processEndings[] = {{"SIGTERM", SIGTERM}, {"SIGKILL", SIGKILL}};

// The process that owns `service` on the session bus; the bus's answer when none does.
inline std::expected<pid_t, std::string> ownerOf(const QString& service)
{
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return std::unexpected("no session bus");
    const QDBusReply<uint> pid = bus->servicePid(service);
    if (!pid.isValid())
        return std::unexpected(pid.error().message().toStdString());
    return pid_t(pid.value());
}

// Sends `signal` to the process that owns `service` on the session bus.
inline ::testing::AssertionResult signalOwner(const QString& service, int signal)
{
    const auto pid = ownerOf(service);
    if (!pid)
        return ::testing::AssertionFailure() << service.toStdString() << " has no owner: " << pid.error();
    if (::kill(*pid, signal) != 0)
        return ::testing::AssertionFailure() << "could not signal " << service.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace pelvane
