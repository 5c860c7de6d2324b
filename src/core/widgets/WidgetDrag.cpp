/*
 * Writes a gallery drag as text and reads it back; only the style's id travels, and parse() looks
 * the style up again.
 */
#include "core/widgets/WidgetDrag.h"

namespace pelvane {

std::optional<WidgetDrag> WidgetDrag::parse(QStringView text)
{
    if (!text.startsWith(prefix))
        return std::nullopt;
    // Skipping empty pieces lets "clock::analog" after the prefix read like "clock:analog".
    const auto pieces = text.sliced(prefix.size()).split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2)
        return std::nullopt;
    const auto kind = fromRawName<WidgetKind>(pieces[0]);
    if (!kind)
        return std::nullopt;
    return WidgetDrag {*kind, pelvane::style(*kind, pieces[1])};
}

QString WidgetDrag::format(WidgetKind kind, const WidgetStyle& style)
{
    return prefix + rawName(kind) + u':' + style.id;
}

} // namespace pelvane
