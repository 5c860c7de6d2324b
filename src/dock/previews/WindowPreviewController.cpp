#include "dock/previews/WindowPreviewController.h"

namespace pelvane {

WindowPreviewController::WindowPreviewController(DockModel& model, Anchor anchor, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_anchor(std::move(anchor))
{ }

bool WindowPreviewController::isPanelVisible() const
{
    return false;
}

void WindowPreviewController::hide()
{ }

} // namespace pelvane
