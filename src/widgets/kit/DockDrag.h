#pragma once

class QMimeData;

namespace pelvane {

// Drags the Dock starts itself (a gallery card, a pinned item or widget being moved) carry this type
// beside their text. Text fields let such a drag pass to the bar instead of taking its text.
struct DockDrag {
    static constexpr char mimeType[] = "application/x-pelvane-dock-drag";

    // Marks `data` as a drag of the Dock's own.
    static void mark(QMimeData& data);
    // True for data the Dock's own drags carry.
    static bool isOwn(const QMimeData* data);
};

} // namespace pelvane
