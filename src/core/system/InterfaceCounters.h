#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace pelvane {

// The cumulative byte counters of one network interface.
struct InterfaceCounters {
    quint64 received = 0;
    quint64 sent = 0;

    friend bool operator==(const InterfaceCounters&, const InterfaceCounters&) = default;
};

// The counters of the counted interfaces, by interface name.
using InterfaceCounterMap = QHash<QString, InterfaceCounters>;

} // namespace pelvane
