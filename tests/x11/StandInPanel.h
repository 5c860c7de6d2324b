#pragma once

// A desktop panel of another process (tests/programs/TestWindow.cpp): a dock window along one edge of
// the root window that reserves the band it covers.

#include "support/Patience.h"
#include "x11/ServerWindows.h"

#include <QProcess>
#include <QRect>
#include <QString>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/types.h>

namespace pelvane::testing {

// Waits for `condition` without running the event loop, as a program busy elsewhere would: what the
// program watches is not looked at meanwhile.
inline bool waitWithoutLooking(const std::function<bool()>& condition)
{
    for (int waited = 0; waited < patienceMs; waited += 10) {
        if (condition())
            return true;
        QThread::msleep(10);
    }
    return condition();
}

class StandInPanel {
public:
    // Along `side` ("left", "right", "top" or "bottom") at `geometry` in the server's pixels; given
    // `otherThickness`, a panel that reloads itself, made anew that thick across its side.
    StandInPanel(const QRect& geometry, const char* side, int otherThickness = 0)
    {
        QStringList arguments {QString::number(geometry.x()), QString::number(geometry.y()),
            QString::number(geometry.width()), QString::number(geometry.height()), QStringLiteral("panel"),
            QString::fromLatin1(side)};
        if (otherThickness > 0)
            arguments << QString::number(otherThickness);
        m_process.start(QStringLiteral(PELVANE_TEST_WINDOW), arguments);
        if (m_process.waitForStarted(patienceMs) && m_process.waitForReadyRead(patienceMs))
            m_id = m_process.readLine().trimmed().toUInt();
    }
    ~StandInPanel() { end(); }

    bool isShown() const { return m_id != 0; }
    quint32 id() const { return m_id; }

    // Reloads as a task bar reloads its settings (SIGUSR1): its window destroyed and made again, the
    // other thickness across its side. Waits until the window manager lists the new window, without
    // running the event loop, and returns its id; 0 when none came.
    quint32 reload()
    {
        m_id = 0;
        ::kill(pid_t(m_process.processId()), SIGUSR1);
        if (m_process.canReadLine() || m_process.waitForReadyRead(patienceMs))
            m_id = m_process.readLine().trimmed().toUInt();
        if (m_id && !waitWithoutLooking([this] { return clientList().contains(m_id); }))
            m_id = 0;
        return m_id;
    }

    void end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(patienceMs);
    }

private:
    QProcess m_process;
    quint32 m_id = 0;
};

} // namespace pelvane::testing
