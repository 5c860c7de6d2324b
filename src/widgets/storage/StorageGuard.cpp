/*
 * Ties acquiring and releasing the storage service to the hold on a view, and does nothing once
 * the service is gone.
 */
#include "widgets/storage/StorageGuard.h"

#include "widgets/storage/StorageService.h"

namespace pelvane {

StorageGuard::StorageGuard(QWidget& view, StorageService* service)
    : m_service(service)
    , m_hold(
          view,
          [this] {
              if (m_service)
                  m_service->acquire();
          },
          [this] {
              if (m_service)
                  m_service->release();
          })
{ }

} // namespace pelvane
