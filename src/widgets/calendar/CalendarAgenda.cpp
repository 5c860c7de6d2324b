/*
 * Fills the rows once, in the constructor, from the events and date it is given; there is no way
 * to update them, so other events need a new widget. All sizes are shares of the context's
 * reference height.
 */
#include "widgets/calendar/CalendarAgenda.h"

#include "widgets/calendar/CalendarColor.h"
#include "widgets/calendar/CalendarDot.h"
#include "widgets/calendar/CalendarNoEvents.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/CalendarText.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelvane {

CalendarAgenda::CalendarAgenda(const WidgetContext& context, const QList<CalendarEventItem>& events,
    const QDateTime& date, QWidget* parent)
    : QWidget(parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    if (events.isEmpty()) {
        stack->addWidget(new CalendarNoEvents(context));
        return;
    }
    const qreal r = context.referenceHeight();
    stack->setSpacing(qRound(spacingShare * r));
    stack->addStretch();
    const QFont font = context.bodyFont();
    for (const CalendarEventItem& event : events) {
        auto* row = new QHBoxLayout;
        row->setSpacing(qRound(rowSpacingShare * r));
        row->addWidget(new CalendarDot(calendarColor(event.color), context), 0, Qt::AlignVCenter);
        auto* title = CalendarText::make(event.title, font);
        // With its width hint ignored, a long title cannot widen the row; the stretch of 1 gives
        // it whatever the dot and the time leave.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(title, 1);
        // The layout puts its own spacing between title and time as well, so only the rest is
        // added. At a reference height of 100 the spacing is 7 and the gap 8, so 1 is added here.
        row->addSpacing(qMax(0, qRound(gapShare * r) - row->spacing()));
        auto* time = CalendarText::make(CalendarSettings::timeLabel(event, date, context.timeFormat()), font,
            true, true, Qt::AlignTrailing);
        time->setMinimumWidth(time->sizeHint().width());
        row->addWidget(time);
        stack->addLayout(row);
        m_titles << title;
        m_times << time;
    }
    stack->addStretch();
}

} // namespace pelvane
