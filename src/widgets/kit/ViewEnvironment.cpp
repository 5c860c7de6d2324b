/*
 * Finds the ViewEnvironment among a view's direct children, or on request makes one that the view
 * then owns.
 */
#include "widgets/kit/ViewEnvironment.h"

namespace pelvane {

ViewEnvironment* ViewEnvironment::of(QWidget* view, bool create)
{
    if (!view)
        return nullptr;
    if (auto* found = view->findChild<ViewEnvironment*>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return create ? new ViewEnvironment(view) : nullptr;
}

} // namespace pelvane
