#pragma once

#include "platform/WindowList.h"

namespace pelvane {

// A window list a test fills; each change is reported. Counts the reads, since reading the real list
// is not free.
class FakeWindowList final : public WindowList {
public:
    QList<WindowInfo> onScreenWindows() const override
    {
        ++m_reads;
        return m_windows;
    }
    std::optional<qint64> frontmostProcess() const override { return m_frontmost; }
    bool reportsChanges() const override { return changesReported; }

    void setWindows(QList<WindowInfo> windows)
    {
        m_windows = std::move(windows);
        report();
    }
    void setFrontmostProcess(std::optional<qint64> pid)
    {
        m_frontmost = pid;
        report();
    }
    int reads() const { return m_reads; }

    bool changesReported = true;

private:
    void report()
    {
        if (changesReported)
            emit changed();
    }

    QList<WindowInfo> m_windows;
    std::optional<qint64> m_frontmost;
    mutable int m_reads = 0;
};

} // namespace pelvane
