#include "app/DockBadges.h"

namespace pelvane::DockBadges {

QMap<QString, QString> read()
{
    return {};
}

} // namespace pelvane::DockBadges
