/*
 * Makes an empty label, owned by its Qt parent when one is given, for the caller to fill.
 */
#include "widgets/system/SystemViewParts.h"

#include "widgets/kit/ElidedLabel.h"

namespace pelvane {

ElidedLabel* SystemViewParts::passiveLabel(QWidget* parent, QColor (*color)(SystemColors::Appearance))
{
    auto* text = new ElidedLabel({}, parent);
    if (color)
        text->setColor(color);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    return text;
}

} // namespace pelvane
