#pragma once

// The real program (PELVANE_EXECUTABLE) started by a test on the X server the tests run on: in a home
// folder of its own with the layout the test gives, only the Dock shown, each warning it prints failing
// the test; and its viewable windows, found by their owner's process id and their title.

#include "support/QtWarnings.h"

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace pelvane::testing {

class RealDock {
public:
    // The sanitizer build on a busy machine starts slowly.
    static constexpr int startTimeoutMs = 60'000;

    bool isValid() const { return m_home.isValid(); }
    QString filePath(const QString& relative) const { return m_home.filePath(relative); }
    QString layoutPath() const;
    QProcess& process() { return m_process; }
    // What the program printed; none before the first start.
    std::optional<ProgramMessages>& messages() { return m_messages; }

    // Writes `bytes` to the file at `path`, making its folders.
    static void write(const QString& path, const QByteArray& bytes);

    // Writes `layout` (none when empty) to the home folder and starts the program there, with
    // `variables` added to its environment.
    void start(const QByteArray& layout, const QMap<QString, QString>& variables = {});

    // Waits until `condition` holds; false when it did not in time or the program ended.
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = startTimeoutMs) const;

    // The program's viewable window of this title; none until there is one.
    std::optional<xcb_window_t> window(const QByteArray& title) const;
    // The program's first viewable window that `accept` takes.
    std::optional<xcb_window_t> find(const std::function<bool(xcb_window_t)>& accept) const;
    // The first viewable window of the processes `owner` takes that `accept` takes.
    static std::optional<xcb_window_t> findOf(
        const std::function<bool(uint32_t)>& owner, const std::function<bool(xcb_window_t)>& accept);

private:
    QTemporaryDir m_home;
    QProcess m_process;
    std::optional<ProgramMessages> m_messages;
};

} // namespace pelvane::testing
