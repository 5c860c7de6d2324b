/*
 * Maps a mode to its localized title, or to an empty text for a value outside the enumeration.
 */
#include "core/settings/DockMode.h"

#include "core/Texts.h"

namespace pelvane {

QString title(DockMode mode)
{
    switch (mode) {
    case DockMode::alongside:
        return Text::localized("Alongside the macOS Dock");
    case DockMode::replace:
        return Text::localized("Replace the macOS Dock");
    }
    return {};
}

} // namespace pelvane
