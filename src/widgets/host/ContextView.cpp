#include "widgets/host/ContextView.h"

#include "widgets/kit/AppearanceFollow.h"

namespace pelvane {

ContextView::ContextView(WidgetContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{
    // What a view shows of its context it shows again in the colours of a new appearance.
    onAppearanceChange(this, [this] { contextChanged(); });
}

void ContextView::setContext(WidgetContext context)
{
    m_context = std::move(context);
    contextChanged();
}

} // namespace pelvane
