#pragma once

#include "widgets/kit/VisibilityWatch.h"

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
    ~StorageGuard();
    StorageGuard(const StorageGuard&) = delete;
    StorageGuard& operator=(const StorageGuard&) = delete;

    bool isHeld() const { return m_held; }

private:
    void hold(bool held);

    QPointer<StorageService> m_service;
    bool m_held = false;
    VisibilityWatch m_sight;
};

} // namespace pelvane
