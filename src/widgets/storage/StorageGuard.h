#pragma once

#include "widgets/kit/SightHold.h"

#include <QPointer>

class QWidget;

namespace pelvane {

class StorageService;

// Keeps the volume list refreshing while a storage view is in sight: a member of the view that holds
// one client of the storage service while the view is shown and the Dock's window is not concealed,
// and gives it back exactly once when the view is hidden, concealed, or goes away still holding it.
class StorageGuard {
public:
    // The view must outlive the guard (a member of the view does). Without a service nothing is held.
    StorageGuard(QWidget& view, StorageService* service);
    StorageGuard(const StorageGuard&) = delete;
    StorageGuard& operator=(const StorageGuard&) = delete;

    bool isHeld() const { return m_hold.isHeld(); }

private:
    QPointer<StorageService> m_service;
    SightHold m_hold;
};

} // namespace pelvane
