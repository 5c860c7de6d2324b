/*
 * Gives each spacer size its localized title.
 */
#include "core/items/SpacerSize.h"

#include "core/Texts.h"

namespace pelvane {

QString title(SpacerSize size)
{
    switch (size) {
    case SpacerSize::regular:
        return Text::localized("Regular");
    case SpacerSize::small:
        return Text::localized("Small");
    }
    // Only a value outside the enumerators gets this empty title.
    return {};
}

} // namespace pelvane
