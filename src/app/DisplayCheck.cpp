/*
 * Works out which Qt platform will be used and, for X11, tries to open the display before the
 * program relies on it.
 */
#include "app/DisplayCheck.h"

#include <xcb/xcb.h>

namespace pelvane::DisplayCheck {

QString platformName(const QStringList& arguments)
{
    // Stops one short of the end, so a "-platform" without a value is passed over.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"-platform" || arguments[i] == u"--platform")
            return arguments[i + 1];
    }
    const QString variable = qEnvironmentVariable("QT_QPA_PLATFORM");
    return variable.isEmpty() ? QStringLiteral("xcb") : variable;
}

void Disconnect::operator()(xcb_connection_t* connection) const
{
    xcb_disconnect(connection);
}

std::expected<Probe, QString> probe(const QString& platform, const QString& display)
{
    // Success with a null connection: callers must test the expected, not the pointer.
    if (platform != u"xcb" && !platform.startsWith(u"xcb:"))
        return Probe();
    if (display.isEmpty())
        return std::unexpected(
            QStringLiteral("pelvane: no X display to show the Dock on (DISPLAY is not set)"));
    Probe connection(xcb_connect(display.toLocal8Bit().constData(), nullptr));
    // xcb_connect returns an object even on failure, so the error has to be asked for; the Probe
    // frees it either way.
    if (xcb_connection_has_error(connection.get()) != 0)
        return std::unexpected(QStringLiteral("pelvane: cannot open the X display \"%1\"").arg(display));
    return connection;
}

} // namespace pelvane::DisplayCheck
