#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

namespace pelvane {

// A symbol of the catalogue as an icon, for places that take a QIcon (a tab, the status item). It is
// drawn afresh at each size asked for, filling the size, in `color` or else in the label colour of
// the appearance of the moment.
QIcon symbolIcon(const QString& name, std::optional<QColor> color = std::nullopt);

} // namespace pelvane
