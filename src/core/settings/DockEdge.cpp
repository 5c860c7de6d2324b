#include "core/settings/DockEdge.h"

#include "core/Texts.h"

namespace pelvane {

QString title(DockEdge edge)
{
    switch (edge) {
    case DockEdge::left:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Left"));
    case DockEdge::bottom:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Bottom"));
    case DockEdge::right:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Right"));
    }
    return {};
}

} // namespace pelvane
