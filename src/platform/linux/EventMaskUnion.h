#pragma once

#include <QHash>
#include <QList>
#include <cstdint>
#include <optional>
#include <utility>

namespace pelvane {

// What several watchers sharing one X connection want to hear of windows that are not their own. The
// server keeps one event mask per client and window, and each selection replaces the one before, so a
// watcher that selected only what it needs would silence the others. Each watcher's wish is kept here,
// by window, and the window is given the union of them all together with what the connection had
// selected there before any of them came (Qt's own selection on the root window, say).
class EventMaskUnion {
public:
    using Watcher = const void*;

    bool isKnown(uint32_t window) const { return m_windows.contains(window); }
    // What the connection had selected on a window not known yet; call before the first set() there.
    void know(uint32_t window, uint32_t selectedBefore);

    // Sets what `watcher` wants of the window, replacing its earlier wish (0: nothing any more). Gives
    // the mask to select on the window whenever the watcher's wish changed, else none. A window no
    // watcher wants anything of any more is forgotten, its first selection given back.
    std::optional<uint32_t> set(uint32_t window, Watcher watcher, uint32_t mask);
    // Drops every wish of `watcher`: gives each window it wanted something of with the mask to select
    // there now.
    QList<std::pair<uint32_t, uint32_t>> drop(Watcher watcher);

    // The window is gone: the server dropped every selection with it, and its id may name a new window
    // of another client before long, on which nothing is selected yet.
    void forget(uint32_t window) { m_windows.remove(window); }

    // What the window has selected for the connection, as far as the watchers know.
    uint32_t selected(uint32_t window) const;

private:
    struct Window {
        uint32_t before = 0;
        QHash<Watcher, uint32_t> wishes;
    };
    static uint32_t unionOf(const Window& window);

    QHash<uint32_t, Window> m_windows;
};

} // namespace pelvane
