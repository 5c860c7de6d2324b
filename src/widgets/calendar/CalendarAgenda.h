#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/WidgetContext.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

namespace pelvane {

class ElidedLabel;

// The coming events as a short list beside the date tile, one line each: dot, title, and the time
// label at the trailing end, the title giving way first. "No events" when there are none.
class CalendarAgenda final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacingShare = 0.02;
    static constexpr qreal rowSpacingShare = 0.07;
    static constexpr qreal gapShare = 0.08;

    CalendarAgenda(const WidgetContext& context, const QList<CalendarEventItem>& events,
        const QDateTime& date, QWidget* parent = nullptr);

    // One per row, in order.
    const QList<ElidedLabel*>& titles() const { return m_titles; }
    const QList<ElidedLabel*>& times() const { return m_times; }

private:
    QList<ElidedLabel*> m_titles;
    QList<ElidedLabel*> m_times;
};

} // namespace pelvane
