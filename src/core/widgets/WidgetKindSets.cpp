/*
 * Asks the style table when the mask says no, so clock qualifies through its three styles.
 */
#include "core/widgets/WidgetKindSets.h"

#include "core/widgets/WidgetStyle.h"

namespace pelvane {

bool WidgetKindSets::canCustomize(WidgetKind kind)
{
    return isCustomizable(kind) || styles(kind).size() >= 2;
}

} // namespace pelvane
