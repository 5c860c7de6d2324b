#pragma once

#include "platform/WindowFrames.h"

#include <QHash>

namespace pelvane {

// Windows a test sets up by hand. setFrame() moves a window at once and reports it, as a window
// manager would; every frame given is recorded in order.
class FakeWindowFrames final : public WindowFrames {
public:
    struct Entry {
        qint32 pid = 0;
        Window window;
    };

    QHash<quint32, Entry> entries;
    bool trusted = true;
    // What setFrame() was asked, in order.
    QList<std::pair<quint32, QRectF>> moves;
    // The window manager keeps every window where it is (a tiling one): setFrame() changes nothing but
    // still reports the window, as the window manager's answer does.
    bool holdsWindows = false;

    bool isTrusted() const override { return trusted; }
    QList<quint32> windows(qint32 pid) const override
    {
        QList<quint32> ids;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            if (it->pid == pid)
                ids << it.key();
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::optional<Window> window(quint32 id) const override
    {
        const auto found = entries.constFind(id);
        return found == entries.cend() ? std::nullopt : std::optional<Window>(found->window);
    }
    bool setFrame(quint32 id, const QRectF& frame) override
    {
        const auto found = entries.find(id);
        if (found == entries.end())
            return false;
        moves.append({id, frame});
        if (!holdsWindows)
            found->window.frame = frame;
        emit windowChanged(id, found->pid);
        return true;
    }

    // Adds a standard window and reports it.
    void add(quint32 id, qint32 pid, const QRectF& frame, bool isStandard = true)
    {
        entries.insert(id, {pid, {frame, isStandard, false}});
        emit windowChanged(id, pid);
    }
    // Moves a window as its user would and reports it.
    void move(quint32 id, const QRectF& frame)
    {
        entries[id].window.frame = frame;
        emit windowChanged(id, entries[id].pid);
    }
    void setTrusted(bool isTrusted)
    {
        trusted = isTrusted;
        emit trustChanged();
    }
};

} // namespace pelvane
