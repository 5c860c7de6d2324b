#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/WidgetContext.h"

#include <QDateTime>
#include <QWidget>

namespace pelvane {

class ElidedLabel;

// The next event beside the date tile: its calendar's dot and title over a small time label.
class CalendarEventSummary final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacingShare = 0.04;

    CalendarEventSummary(const WidgetContext& context, const CalendarEventItem& event, const QDateTime& date,
        QWidget* parent = nullptr);

    ElidedLabel* title() const { return m_title; }
    ElidedLabel* time() const { return m_time; }

private:
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_time = nullptr;
};

} // namespace pelvane
