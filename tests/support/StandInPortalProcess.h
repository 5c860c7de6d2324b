#pragma once

#include "support/Patience.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace pelvane {

// The stand-in desktop portal (tests/programs/StandInPortal.cpp) on the bus at `address`, in a
// process of its own as the real portal is. It ends with the object.
class StandInPortalProcess {
public:
    StandInPortalProcess(const QString& program, const QString& address, const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, arguments);
        QDeadlineTimer deadline(patienceMs);
        QByteArray output;
        while (
            !output.contains('\n') && !deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
            output += m_process.readAllStandardOutput();
        }
        m_ready = output.startsWith("ready");
    }
    ~StandInPortalProcess() { end(); }

    // Whether it owns the portal's name.
    bool isReady() const { return m_ready; }
    // A new value of the setting, announced (see the program for the forms).
    void announce(const QByteArray& value) { m_process.write(value + '\n'); }
    // Leaves the bus and ends.
    void end()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(patienceMs))
            m_process.kill();
        m_process.waitForFinished(patienceMs);
    }

private:
    QProcess m_process;
    bool m_ready = false;
};

} // namespace pelvane
