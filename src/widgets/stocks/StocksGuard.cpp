/*
 * Registers symbols through two callbacks handed to the hold, with m_attached recording the list
 * that the next detach has to give back.
 */
#include "widgets/stocks/StocksGuard.h"

#include "widgets/stocks/StocksService.h"

namespace pelvane {

StocksGuard::StocksGuard(QWidget& view, StocksService* service)
    : m_service(service)
    , m_hold(
          view,
          [this] {
              m_attached = m_symbols;
              if (m_service)
                  m_service->attach(m_attached);
          },
          [this] {
              if (m_service)
                  m_service->detach(m_attached);
              m_attached.clear();
          })
{ }

void StocksGuard::setSymbols(QStringList symbols)
{
    if (symbols == m_symbols)
        return;
    m_symbols = std::move(symbols);
    // Out of sight the list is only remembered; the attach callback picks it up when the view is
    // next held.
    if (!m_hold.isHeld())
        return;
    if (m_service) {
        m_service->detach(m_attached);
        m_service->attach(m_symbols);
    }
    m_attached = m_symbols;
}

} // namespace pelvane
