/*
 * Stacks two fixed, translated texts, centred vertically between two stretches.
 */
#include "widgets/calendar/CalendarNoEvents.h"

#include "core/Texts.h"
#include "widgets/calendar/CalendarText.h"

#include <QVBoxLayout>

namespace pelvane {

CalendarNoEvents::CalendarNoEvents(const WidgetContext& context, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    // The gap follows the reference height in whole pixels: 60 gives 2.4, rounded to 2.
    stack->setSpacing(qRound(spacingShare * context.referenceHeight()));
    stack->addStretch();
    // The same alignment goes to both labels, so they line up with each other.
    stack->addWidget(
        CalendarText::make(Text::localized("No events"), context.headlineFont(), false, false, alignment));
    stack->addWidget(
        CalendarText::make(Text::localized("Next 24 hours"), context.captionFont(), true, false, alignment));
    stack->addStretch();
}

} // namespace pelvane
