#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/WidgetContext.h"

#include <QDateTime>
#include <QWidget>

namespace pelvane {

class ElidedLabel;

// The next event, large: its calendar's dot and title, over its time label in the title font.
class CalendarNextEvent final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal rowSpacingShare = 0.07;

    CalendarNextEvent(const WidgetContext& context, const CalendarEventItem& event, const QDateTime& date,
        QWidget* parent = nullptr);

    ElidedLabel* title() const { return m_title; }
    ElidedLabel* time() const { return m_time; }

    // The dot and the title in the headline font, the row both event blocks start with.
    static QWidget* titleRow(
        const WidgetContext& context, const CalendarEventItem& event, ElidedLabel*& title);

private:
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_time = nullptr;
};

} // namespace pelvane
