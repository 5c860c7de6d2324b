#include "dock/guard/WindowGuard.h"

namespace pelvane {

WindowGuard::WindowGuard(DockModel& model, Placement placement, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_placement(std::move(placement))
{ }

void WindowGuard::start()
{ }

void WindowGuard::scheduleFixAll()
{ }

void WindowGuard::fixAllWindows()
{ }

} // namespace pelvane
