#pragma once

#include "core/items/DockItem.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pelvane {

// The icon a link item was given in the link editor: a symbol ("linkIcon" = "symbol:" + name, the
// empty name included), or no choice (the site's own icon).
struct LinkIconChoice {
    std::optional<QString> symbol;

    explicit LinkIconChoice(const DockItem& item);

    static inline const QLatin1String prefix {"symbol:"};

    // The symbols the editor offers, in its order.
    static const QStringList& symbols();
};

} // namespace pelvane
