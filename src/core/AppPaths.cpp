#include "core/AppPaths.h"

#include <QStandardPaths>

namespace pelvane {

QString applicationSupportDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace pelvane
