#pragma once

// The running window manager started again, as its user starts it after changing its settings, and
// its own task bar hidden and shown.

#include "x11/ServerWindows.h"

#include <QProcess>
#include <QStringList>

namespace pelvane::testing {

// openbox --restart, or icewm -r (icewm reads its preferences anew); false for another window manager
// or when the command failed. The window manager names itself anew once it runs again.
inline bool restartWindowManager()
{
    const QByteArray name = windowManagerName();
    QStringList command;
    if (name.startsWith("Openbox"))
        command = {QStringLiteral("openbox"), QStringLiteral("--restart")};
    else if (name.startsWith("IceWM"))
        command = {QStringLiteral("icewm"), QStringLiteral("-r")};
    else
        return false;
    const QString program = command.takeFirst();
    return QProcess::execute(program, command) == 0;
}

// icewm's task bar hidden or shown again while icewm runs (its collapse key does the same); false for
// another window manager or when the command failed.
inline bool showWindowManagersTaskBar(bool shown)
{
    if (!windowManagerName().startsWith("IceWM"))
        return false;
    return QProcess::execute(QStringLiteral("icesh"),
               {QStringLiteral("-T"), shown ? QStringLiteral("unhide") : QStringLiteral("hide")})
        == 0;
}

} // namespace pelvane::testing
