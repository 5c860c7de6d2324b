#include "core/items/SpacerSize.h"

#include "core/Texts.h"

namespace pelvane {

QString title(SpacerSize size)
{
    switch (size) {
    case SpacerSize::regular:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Regular"));
    case SpacerSize::small:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Small"));
    }
    return {};
}

} // namespace pelvane
