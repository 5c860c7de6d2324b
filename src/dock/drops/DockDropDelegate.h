#pragma once

#include "dock/drops/DropInfo.h"

#include <QStringList>
#include <QUuid>

#include <optional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

namespace pelvane {

class DockModel;

// Drops onto the bar and onto its pinned items. It moves a pinned item live while the item is
// dragged along the bar, turns dropped files, folders, applications and web links into new items,
// and adds widgets dragged out of the widget gallery. With a target (the pinned item whose view
// carries it) new items land right before that item, wherever on it they are dropped (the note's
// text included); on the bar's background (no target) each goes to its kind's natural place.
class DockDropDelegate {
public:
    DockDropDelegate(DockModel& model, std::optional<QUuid> targetID = std::nullopt);

    // What the bar, its items and the Trash take: URLs, then plain text.
    static const QStringList& types();
    static bool accepts(const QMimeData& data);

    std::optional<QUuid> targetID() const { return m_targetID; }

    // A drag enters the view: a dragged pinned item takes the target's place at once.
    void dropEntered(const DropInfo& info);
    // The operation to show: move while a pinned item is dragged, copy for anything from elsewhere.
    Qt::DropAction dropUpdated(const DropInfo& info) const;
    // The drop: ends an item drag where it is, or adds what was dropped. True when the drop held
    // something of the kind looked for (an item drag, URLs or text), even when nothing could be
    // made of it.
    bool performDrop(const DropInfo& info);

    // The view's drag events handed over as they come.
    void dragEnterEvent(QDragEnterEvent* event);
    void dragMoveEvent(QDragMoveEvent* event);
    void dropEvent(QDropEvent* event);

private:
    DockModel& m_model;
    std::optional<QUuid> m_targetID;
};

} // namespace pelvane
