#include "dock/drops/DockDropDelegate.h"

#include "core/widgets/WidgetDrag.h"
#include "core/widgets/WidgetStyle.h"
#include "model/DockModel.h"

#include <QDropEvent>
#include <QMimeData>

namespace pelvane {

namespace {

// Offers `action`. A drag from elsewhere that allows no copy gets a link, or is refused: the bar
// only refers to what is dropped, and a source told "moved" may delete its files.
bool propose(QDropEvent* event, Qt::DropAction action)
{
    const Qt::DropActions possible = event->possibleActions();
    if (!(possible & action) && action == Qt::CopyAction && (possible & Qt::LinkAction))
        action = Qt::LinkAction;
    if (!(possible & action)) {
        event->ignore();
        return false;
    }
    event->setDropAction(action);
    event->accept();
    return true;
}

} // namespace

DockDropDelegate::DockDropDelegate(DockModel& model, std::optional<QUuid> targetID)
    : m_model(model)
    , m_targetID(targetID)
{ }

const QStringList& DockDropDelegate::types()
{
    static const QStringList list {QStringLiteral("text/uri-list"), QStringLiteral("text/plain")};
    return list;
}

bool DockDropDelegate::accepts(const QMimeData& data)
{
    return data.hasUrls() || data.hasText();
}

void DockDropDelegate::dropEntered(const DropInfo& info)
{
    if (!isReordering(m_model, info) || !m_targetID)
        return;
    const QUuid dragged = *m_model.draggingID();
    if (dragged != *m_targetID)
        m_model.move(dragged, *m_targetID);
}

Qt::DropAction DockDropDelegate::dropUpdated(const DropInfo& info) const
{
    return isReordering(m_model, info) ? Qt::MoveAction : Qt::CopyAction;
}

bool DockDropDelegate::performDrop(const DropInfo& info)
{
    const bool reordering = isReordering(m_model, info);
    m_model.setDraggingID(std::nullopt);
    if (reordering)
        return true; // the live moves already put the item where it is

    if (info.hasURLs()) {
        return loadDroppedURLs(info, [this](const QList<QUrl>& urls) {
            for (const QUrl& url : urls)
                m_model.insertBefore(DockItem::kindForDropped(url), m_targetID, {});
        });
    }

    if (!info.hasText())
        return false;
    // Text that names no widget is accepted and ignored.
    if (const auto widget = WidgetDrag::parse(info.mimeData->text())) {
        m_model.insertBefore(
            DockItem::Kind::widget(widget->kind), m_targetID, {{WidgetStyle::settingKey, widget->style.id}});
    }
    return true;
}

void DockDropDelegate::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData() || !accepts(*event->mimeData())) {
        event->ignore();
        return;
    }
    const DropInfo info = DropInfo::from(*event);
    dropEntered(info);
    propose(event, dropUpdated(info));
}

void DockDropDelegate::dragMoveEvent(QDragMoveEvent* event)
{
    if (!event->mimeData() || !accepts(*event->mimeData())) {
        event->ignore();
        return;
    }
    propose(event, dropUpdated(DropInfo::from(*event)));
}

void DockDropDelegate::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()) {
        event->ignore();
        return;
    }
    const DropInfo info = DropInfo::from(*event);
    // Decided before the drop clears the item drag.
    const Qt::DropAction action = dropUpdated(info);
    if (!propose(event, action)) {
        m_model.setDraggingID(std::nullopt);
        return;
    }
    if (!performDrop(info))
        event->ignore();
}

} // namespace pelvane
