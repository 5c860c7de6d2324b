/*
 * Shows one event as a title row over a large time label, centred vertically by a stretch at
 * either end. The title row is built by a static method so that CalendarEventSummary can start
 * with the same dot and title.
 */
#include "widgets/calendar/CalendarNextEvent.h"

#include "widgets/calendar/CalendarColor.h"
#include "widgets/calendar/CalendarDot.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/CalendarText.h"
#include "widgets/kit/WidgetReadout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelvane {

CalendarNextEvent::CalendarNextEvent(
    const WidgetContext& context, const CalendarEventItem& event, const QDateTime& date, QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addStretch();
    stack->addWidget(titleRow(context, event, m_title));
    m_time = CalendarText::make(
        CalendarSettings::timeLabel(event, date, context.timeFormat()), context.titleFont(), false, true);
    // A time is a figure: it shrinks as far as a readout's before it is cut.
    m_time->setMinimumScale(WidgetReadout::figureMinimumScale);
    stack->addWidget(m_time);
    stack->addStretch();
}

// Hands back the row and, through the reference, the title label inside it. The row is made
// without a parent, so the caller must put it in a layout, which gives it one.
QWidget* CalendarNextEvent::titleRow(
    const WidgetContext& context, const CalendarEventItem& event, ElidedLabel*& title)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(qRound(rowSpacingShare * context.referenceHeight()));
    line->addWidget(new CalendarDot(calendarColor(event.color), context), 0, Qt::AlignVCenter);
    title = CalendarText::make(event.title, context.headlineFont());
    // The title takes all the width the dot leaves.
    line->addWidget(title, 1);
    return row;
}

} // namespace pelvane
