#include "app/DisplayCheck.h"

#include <xcb/xcb.h>

namespace pelvane::DisplayCheck {

QString platformName(const QStringList& arguments)
{
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"-platform" || arguments[i] == u"--platform")
            return arguments[i + 1];
    }
    const QString variable = qEnvironmentVariable("QT_QPA_PLATFORM");
    return variable.isEmpty() ? QStringLiteral("xcb") : variable;
}

std::optional<QString> problem(const QString& platform, const QString& display)
{
    if (platform != u"xcb" && !platform.startsWith(u"xcb:"))
        return std::nullopt;
    if (display.isEmpty())
        return QStringLiteral("pelvane: no X display to show the Dock on (DISPLAY is not set)");
    xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("pelvane: cannot open the X display \"%1\"").arg(display);
    return std::nullopt;
}

} // namespace pelvane::DisplayCheck
