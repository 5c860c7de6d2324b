#pragma once

#include "widgets/kit/SightHold.h"

#include <QPointer>

class QWidget;

namespace pelvane {

class SystemStatsService;

// Keeps the statistics sampler running while a view is in sight: a member of the view that holds
// one client of the sampler (and, for the detail popout, one detail client) while the view is shown
// and the Dock's window is not concealed, and gives it back exactly once when the view is hidden,
// its window is concealed, or the view goes away while still holding it.
class SamplingGuard {
public:
    enum class Figures { live, withDetails };

    // The view must outlive the guard (a member of the view does). Without a service nothing is held.
    SamplingGuard(QWidget& view, SystemStatsService* service, Figures figures = Figures::live);
    SamplingGuard(const SamplingGuard&) = delete;
    SamplingGuard& operator=(const SamplingGuard&) = delete;

    bool isHeld() const { return m_hold.isHeld(); }

private:
    void take();
    void give();

    QPointer<SystemStatsService> m_service;
    Figures m_figures;
    SightHold m_hold;
};

} // namespace pelvane
