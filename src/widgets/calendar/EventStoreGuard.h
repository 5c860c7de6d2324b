#pragma once

#include "widgets/kit/VisibilityWatch.h"

#include <QPointer>

class QWidget;

namespace pelvane {

class EventStoreService;

// Keeps the event store's minute reload going while a view that shows its data is in sight: holds
// one viewer of the service while the view is shown, its window is not concealed and the view needs
// the store (a date-only tile does not), and gives it back exactly once when any of that ends or the
// view goes away.
class EventStoreGuard {
public:
    // The view must outlive the guard (a member of the view does). Without a service nothing is held.
    EventStoreGuard(QWidget& view, EventStoreService* service);
    ~EventStoreGuard();
    EventStoreGuard(const EventStoreGuard&) = delete;
    EventStoreGuard& operator=(const EventStoreGuard&) = delete;

    // Whether the view shows the store's data now; true unless said otherwise.
    void setNeeded(bool needed);
    bool isHeld() const { return m_held; }

private:
    void follow();

    QPointer<EventStoreService> m_service;
    bool m_needed = true;
    bool m_held = false;
    VisibilityWatch m_sight;
};

} // namespace pelvane
