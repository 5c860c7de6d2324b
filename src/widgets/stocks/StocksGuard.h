#pragma once

#include "widgets/kit/SightHold.h"

#include <QPointer>
#include <QStringList>

class QWidget;

namespace pelvane {

class StocksService;

// Keeps a stocks view's symbols registered with the service while the view is in sight: attaches the
// list when the view is shown and the Dock's window is not concealed, detaches the same list exactly
// once when it is hidden, concealed or goes away. A new list while held detaches the old one, then
// attaches the new one; attach and detach always balance.
class StocksGuard {
public:
    // The view must outlive the guard (a member of the view does). Without a service nothing is held.
    StocksGuard(QWidget& view, StocksService* service);
    StocksGuard(const StocksGuard&) = delete;
    StocksGuard& operator=(const StocksGuard&) = delete;

    void setSymbols(QStringList symbols);
    const QStringList& symbols() const { return m_symbols; }
    bool isHeld() const { return m_hold.isHeld(); }

private:
    QPointer<StocksService> m_service;
    QStringList m_symbols;
    // What the service was given, to take back exactly that.
    QStringList m_attached;
    SightHold m_hold;
};

} // namespace pelvane
