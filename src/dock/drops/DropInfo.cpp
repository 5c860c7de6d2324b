#include "dock/drops/DropInfo.h"

#include "dock/drops/ItemDrag.h"
#include "model/DockModel.h"

#include <QDropEvent>
#include <QMimeData>

namespace pelvane {

DropInfo DropInfo::from(const QDropEvent& event)
{
    return DropInfo {event.mimeData(), event.source()};
}

bool DropInfo::hasURLs() const
{
    return mimeData && mimeData->hasUrls() && !mimeData->urls().isEmpty();
}

bool DropInfo::hasText() const
{
    return mimeData && mimeData->hasText();
}

bool isReordering(const DockModel& model, const DropInfo& info)
{
    const std::optional<QUuid> dragging = model.draggingID();
    if (!dragging || !info.mimeData || info.hasURLs())
        return false;
    // A drag that ended elsewhere (or was cancelled) must not turn later drops into moves of its
    // item, so the drop has to be the running item drag itself, not merely come while one runs.
    return info.source == &model && ItemDrag::itemID(*info.mimeData) == dragging;
}

bool loadDroppedURLs(const DropInfo& info, const std::function<void(const QList<QUrl>&)>& then)
{
    if (!info.hasURLs())
        return false;
    for (const QUrl& url : info.mimeData->urls()) {
        if (url.isValid())
            then({url});
    }
    return true;
}

} // namespace pelvane
