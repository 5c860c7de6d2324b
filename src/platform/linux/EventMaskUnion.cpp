/*
 * Merges the event masks that several watchers want on one window and returns the mask for the
 * caller to select, making no X calls itself; drop() withdraws wishes through set(), which forgets
 * a window with its last wish.
 */
#include "platform/linux/EventMaskUnion.h"

namespace pelvane {

void EventMaskUnion::know(uint32_t window, uint32_t selectedBefore)
{
    if (!m_windows.contains(window))
        m_windows.insert(window, Window {selectedBefore, {}});
}

std::optional<uint32_t> EventMaskUnion::set(uint32_t window, Watcher watcher, uint32_t mask)
{
    const auto found = m_windows.find(window);
    if (found == m_windows.end()) {
        if (mask == 0)
            return std::nullopt;
        // Nothing selected there before, as far as anyone said.
        know(window, 0);
        return set(window, watcher, mask);
    }
    Window& known = found.value();
    // A missing wish reads as 0, so withdrawing one that was never made also gives none.
    if (known.wishes.value(watcher) == mask)
        return std::nullopt;
    if (mask == 0)
        known.wishes.remove(watcher);
    else
        known.wishes.insert(watcher, mask);
    const uint32_t selected = unionOf(known);
    // The union is taken before this erase, which invalidates `known`.
    if (known.wishes.isEmpty())
        m_windows.erase(found);
    return selected;
}

QList<std::pair<uint32_t, uint32_t>> EventMaskUnion::drop(Watcher watcher)
{
    QList<uint32_t> windows;
    for (auto it = m_windows.cbegin(); it != m_windows.cend(); ++it) {
        if (it.value().wishes.contains(watcher))
            windows << it.key();
    }
    QList<std::pair<uint32_t, uint32_t>> changes;
    // set() may erase entries, so it runs after the iteration over m_windows has finished.
    for (uint32_t window : std::as_const(windows)) {
        if (const auto selected = set(window, watcher, 0))
            changes.append({window, *selected});
    }
    return changes;
}

uint32_t EventMaskUnion::selected(uint32_t window) const
{
    const auto found = m_windows.constFind(window);
    return found == m_windows.cend() ? 0 : unionOf(found.value());
}

uint32_t EventMaskUnion::unionOf(const Window& window)
{
    // With 0x1 before and wishes 0x2 and 0x4 this gives 0x7; without the 0x2 wish, 0x5.
    uint32_t mask = window.before;
    for (const uint32_t wish : window.wishes)
        mask |= wish;
    return mask;
}

} // namespace pelvane
