#pragma once

#include "core/widgets/WidgetKind.h"

#include <QMarginsF>
#include <QStringView>

#include <algorithm>

namespace pelvane {

// The sample renderings the gallery shows for the kinds whose live widget would show the user's own
// events, reminders or music. Each imitates one style; the same letter means the same style on a
// bottom Dock (a row) and on a side Dock (a column).
enum class MockLayout {
    dateOnly, // A
    nextEvent, // B
    dateAndAgenda, // C
    dateAndNextEvent, // D
    countOnly, // E
    nextReminder, // F
    list, // G
    mini, // H
    fullPlayer, // I
};

// The rendering of a kind's style. Style ids match only whole and with the same letter case; an id
// the kind does not name falls to its default style's rendering, and every kind but the calendar
// and reminders is drawn as now playing.
MockLayout mockLayout(WidgetKind kind, QStringView styleID);

// The lengths of the sample renderings. Nearly every length is a share of the base length h (the
// widget's row height); these few are not.
struct MockLengths {
    // The corner radius of the small square before an event's title.
    static constexpr double eventSquareRadius = 2;
    // The least length of every flexible space.
    static constexpr double spacerMinimum = 4;
    // Between the times and the progress capsule of the full player, in a row.
    static constexpr double timeRowSpacing = 6;
    // The height of the full player's progress capsule, in a row.
    static constexpr double rowProgressHeight = 3;
    // The least height of the full player's progress bar, in a column.
    static constexpr double columnProgressMinimum = 3;

    // The padding around the whole rendering: 0.2h beside and 0.1h above and below in a row, 0.128h
    // and 0.14h in a column.
    static QMarginsF padding(double h, bool isVertical)
    {
        const double horizontal = (isVertical ? 0.128 : 0.2) * h;
        const double vertical = (isVertical ? 0.14 : 0.1) * h;
        return QMarginsF(horizontal, vertical, horizontal, vertical);
    }

    // The column's progress bar: 0.04h, but never thinner than 3 points.
    static double columnProgressHeight(double h) { return std::max(0.04 * h, columnProgressMinimum); }
};

} // namespace pelvane
