#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>

namespace pelvane::testing {

// A save of the program's writer in a process of its own, held between writing its new file and
// renaming it into place, as a save is when the process is killed there.
class HeldWrite {
public:
    // Starts the save of `text` as the file at `path` and waits until it is held.
    HeldWrite(const QString& path, const QString& text)
    {
        m_process.start(QStringLiteral(PELVANE_HELD_WRITE), {path, text});
        if (!m_process.waitForStarted(30'000)) {
            ADD_FAILURE() << m_process.errorString().toStdString();
            return;
        }
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(30'000);
        m_held = m_process.readLine() == "held\n";
        EXPECT_TRUE(m_held) << m_process.readAllStandardError().toStdString();
    }
    ~HeldWrite() { kill(); }
    HeldWrite(const HeldWrite&) = delete;
    HeldWrite& operator=(const HeldWrite&) = delete;

    bool isHeld() const { return m_held; }

    // Ends it with SIGKILL, as a crash or the out-of-memory killer does, and waits until it is gone.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(30'000);
    }

private:
    QProcess m_process;
    bool m_held = false;
};

} // namespace pelvane::testing
