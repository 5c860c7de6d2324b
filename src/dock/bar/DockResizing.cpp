/*
 * Lays a resize grip over a view as its child and passes the grip's activity on to the view's
 * callback.
 */
#include "dock/bar/DockResizing.h"

#include "core/Texts.h"
#include "dock/bar/ResizeGrip.h"

namespace pelvane {

ResizeGrip* DockResizing::apply(QWidget* content, DockEdge edge, std::optional<DockResizeTarget> target,
    std::function<void(bool)> onActive)
{
    if (!target) {
        content->setToolTip(QString());
        return nullptr;
    }
    auto* grip = new ResizeGrip(content);
    grip->setEdge(edge);
    grip->setTarget(std::move(*target));
    grip->setToolTip(Text::localized("Drag to resize the Dock"));
    content->setToolTip(grip->toolTip());
    QObject::connect(grip, &ResizeGrip::activeChanged, content, std::move(onActive));
    grip->raise();
    // A child added to a parent that is already visible stays hidden until shown.
    grip->show();
    return grip;
}

} // namespace pelvane
