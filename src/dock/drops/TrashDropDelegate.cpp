/*
 * Takes drops on the Trash, which end in one of two ways: a pinned item dragged from the bar is
 * removed from the model, and local files are handed to the trash object. Either way the running
 * item drag is cleared first. The action performDrop() returns decides whether dropEvent() accepts
 * the drop.
 */
#include "dock/drops/TrashDropDelegate.h"

#include "dock/drops/DockDropDelegate.h"
#include "model/DockModel.h"
#include "platform/Trash.h"

#include <QDropEvent>
#include <QMimeData>

namespace pelvane {

TrashDropDelegate::TrashDropDelegate(DockModel& model, Trash* trash)
    : m_model(model)
    , m_trash(trash ? trash : model.trash())
{ }

Qt::DropAction TrashDropDelegate::dropUpdated(const DropInfo&) const
{
    return Qt::MoveAction;
}

Qt::DropAction TrashDropDelegate::performDrop(const DropInfo& info)
{
    if (isReordering(m_model, info)) {
        // Copied first, since clearing the drag empties draggingID().
        const QUuid dragged = *m_model.draggingID();
        m_model.setDraggingID(std::nullopt);
        m_model.remove(dragged);
        return Qt::MoveAction;
    }
    m_model.setDraggingID(std::nullopt);

    QStringList paths;
    loadDroppedURLs(info, [&](const QList<QUrl>& urls) {
        for (const QUrl& url : urls) {
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
    });
    // A drop of web links alone ends here, as none of them is a local file.
    if (paths.isEmpty() || !m_trash)
        return Qt::IgnoreAction;
    bool allMoved = true;
    // recycle() stands before && so that a failure does not skip the paths after it; one failure
    // still makes the whole result IgnoreAction.
    for (const QString& path : paths)
        allMoved = m_trash->recycle(path) && allMoved;
    return allMoved ? Qt::MoveAction : Qt::IgnoreAction;
}

void TrashDropDelegate::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void TrashDropDelegate::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData() || !DockDropDelegate::accepts(*event->mimeData())
        || !(event->possibleActions() & Qt::MoveAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(dropUpdated(DropInfo::from(*event)));
    event->accept();
}

void TrashDropDelegate::dropEvent(QDropEvent* event)
{
    const Qt::DropAction action = performDrop(DropInfo::from(*event));
    if (action == Qt::IgnoreAction) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

} // namespace pelvane
