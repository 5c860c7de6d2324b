#pragma once

#include "platform/WindowList.h"

namespace pelvane {

// A window list a test fills; counts the reads, since reading the real list is not free.
class FakeWindowList final : public WindowList {
public:
    QList<WindowInfo> onScreenWindows() const override
    {
        ++m_reads;
        return m_windows;
    }
    std::optional<qint64> frontmostProcess() const override { return m_frontmost; }

    void setWindows(QList<WindowInfo> windows) { m_windows = std::move(windows); }
    void setFrontmostProcess(std::optional<qint64> pid) { m_frontmost = pid; }
    int reads() const { return m_reads; }

private:
    QList<WindowInfo> m_windows;
    std::optional<qint64> m_frontmost;
    mutable int m_reads = 0;
};

} // namespace pelvane
