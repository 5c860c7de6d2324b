#pragma once

#include <QMap>
#include <QString>

namespace pelvane::DockBadges {

// The badges other applications show (unread counts, alerts), keyed by the canonical path of the
// application. A Linux desktop offers no common source of other applications' badges, so there are
// none: what the program does when the badges cannot be read.
QMap<QString, QString> read();

} // namespace pelvane::DockBadges
