/*
 * Looks up the displayed title of an edge anew on each call; a value outside the enumeration gives
 * an empty text.
 */
#include "core/settings/DockEdge.h"

#include "core/Texts.h"

namespace pelvane {

QString title(DockEdge edge)
{
    switch (edge) {
    case DockEdge::left:
        return Text::localized("Left");
    case DockEdge::bottom:
        return Text::localized("Bottom");
    case DockEdge::right:
        return Text::localized("Right");
    }
    return {};
}

} // namespace pelvane
