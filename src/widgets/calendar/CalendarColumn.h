#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/WidgetContext.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace pelvane {

class CalendarDateTile;
class ElidedLabel;

// The calendar tile on a side Dock: a centred column of the date tile (not in "next") over the next
// event, or the first three events in "agenda" (aligned to the top), or the empty state. Event
// titles may take two lines, every other text one.
class CalendarColumn final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacingShare = 0.1;
    static constexpr qreal blockSpacingShare = 0.04;
    static constexpr qreal timeSpacingShare = 0.06;
    static constexpr qreal agendaSpacingShare = 0.07;
    static constexpr qreal capsuleWidthShare = 0.3;
    static constexpr qreal capsuleHeightShare = 0.06;
    static constexpr int titleLines = 2;
    // The lines of the empty state's texts.
    static constexpr int sideLines = 2;
    static constexpr qreal sideTimeMinimumScale = 0.5;
    static constexpr int agendaRows = 3;

    CalendarColumn(const WidgetContext& context, const QList<CalendarEventItem>& events,
        const QDateTime& date, QWidget* parent = nullptr);

    CalendarDateTile* dateTile() const { return m_dateTile; }
    // The next event's time label in "next", whose figures roll; null in the other styles.
    ElidedLabel* rollingTime() const { return m_rollingTime; }
    // The texts shown, top to bottom.
    QStringList texts() const;

private:
    CalendarDateTile* m_dateTile = nullptr;
    ElidedLabel* m_rollingTime = nullptr;
};

} // namespace pelvane
