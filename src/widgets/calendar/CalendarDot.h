#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QColor>
#include <QWidget>

namespace pelvane {

// A calendar's colour as a small disc, 0.09 of the reference height across.
class CalendarDot final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal diameterShare = 0.09;

    CalendarDot(QColor color, const WidgetContext& context, QWidget* parent = nullptr);

    const QColor& color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    qreal m_diameter;
};

} // namespace pelvane
