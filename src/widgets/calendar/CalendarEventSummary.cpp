/*
 * Stacks an event's title row, borrowed from CalendarNextEvent, over its time label, with equal
 * stretches above and below to keep the pair centred vertically.
 */
#include "widgets/calendar/CalendarEventSummary.h"

#include "widgets/calendar/CalendarNextEvent.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/CalendarText.h"

#include <QVBoxLayout>

namespace pelvane {

CalendarEventSummary::CalendarEventSummary(
    const WidgetContext& context, const CalendarEventItem& event, const QDateTime& date, QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(qRound(spacingShare * context.referenceHeight()));
    stack->addStretch();
    // titleRow() also sets m_title, so title() returns the label inside the row.
    stack->addWidget(CalendarNextEvent::titleRow(context, event, m_title));
    m_time = CalendarText::make(
        CalendarSettings::timeLabel(event, date, context.timeFormat()), context.captionFont(), true, true);
    stack->addWidget(m_time);
    stack->addStretch();
}

} // namespace pelvane
