#include "widgets/host/ContextView.h"

namespace pelvane {

ContextView::ContextView(WidgetContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{ }

void ContextView::setContext(WidgetContext context)
{
    m_context = std::move(context);
    contextChanged();
}

} // namespace pelvane
