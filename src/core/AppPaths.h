#pragma once

#include <QString>

namespace pelvane {

// The per-user folder for application data (the Application Support folder of the stored format);
// on Linux ~/.local/share, following XDG_DATA_HOME.
QString applicationSupportDirectory();

} // namespace pelvane
