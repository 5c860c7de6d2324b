#pragma once

#include "dock/drops/DropInfo.h"

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

namespace pelvane {

class DockModel;
class Trash;

// Drops onto the Trash tile: a pinned item dragged onto it leaves the Dock (the file it points to
// stays), dropped files and folders are moved into the user's Trash, and anything else is ignored.
class TrashDropDelegate {
public:
    // `trash` receives the dropped files; the model's Trash when none. Without either, dropped
    // files stay where they are.
    explicit TrashDropDelegate(DockModel& model, Trash* trash = nullptr);

    // Always a move.
    Qt::DropAction dropUpdated(const DropInfo& info) const;
    // The drop. Move when the dragged item left the Dock or every dropped file went into the
    // Trash; ignore when nothing was moved (no files, a web link, a file that could not be moved),
    // so the drag's source never takes a file for moved that is still in its place.
    Qt::DropAction performDrop(const DropInfo& info);

    // The view's drag events handed over as they come.
    void dragEnterEvent(QDragEnterEvent* event);
    void dragMoveEvent(QDragMoveEvent* event);
    void dropEvent(QDropEvent* event);

private:
    DockModel& m_model;
    Trash* m_trash;
};

} // namespace pelvane
