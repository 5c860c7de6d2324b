/*
 * Gives a material's displayed title, with only the blur one going through the translation lookup.
 */
#include "core/settings/DockMaterial.h"

#include "core/Texts.h"

namespace pelvane {

QString title(DockMaterial material)
{
    switch (material) {
    case DockMaterial::glass:
        return QStringLiteral("Liquid Glass");
    case DockMaterial::blur:
        return Text::localized("Blur");
    }
    return {};
}

} // namespace pelvane
