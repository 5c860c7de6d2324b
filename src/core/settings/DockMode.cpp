#include "core/settings/DockMode.h"

#include "core/Texts.h"

namespace pelvane {

QString title(DockMode mode)
{
    switch (mode) {
    case DockMode::alongside:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Alongside the macOS Dock"));
    case DockMode::replace:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Replace the macOS Dock"));
    }
    return {};
}

} // namespace pelvane
