#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QWidget>

namespace pelvane {

// The empty state of the calendar tile: "No events" over "Next 24 hours".
class CalendarNoEvents final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacingShare = 0.04;

    // `alignment` is Qt::AlignLeading (bottom Dock) or Qt::AlignHCenter (side Dock).
    explicit CalendarNoEvents(
        const WidgetContext& context, Qt::Alignment alignment = Qt::AlignLeading, QWidget* parent = nullptr);
};

} // namespace pelvane
