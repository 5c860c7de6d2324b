/*
 * Ties a timeline to the widget's visibility: showing starts it, hiding stops it, and its callback
 * asks for a repaint, which draws the page for the timeline's date.
 */
#include "dock/bar/CalendarIcon.h"

#include "widgets/kit/CalendarPageArt.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

CalendarIcon::CalendarIcon(const Clock& clock, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent)
    , m_timeline(clock, scheduler, [this] { update(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_timeline.read();
}

void CalendarIcon::setSize(qreal size)
{
    if (size == m_size)
        return;
    m_size = size;
    updateGeometry();
    update();
}

QSize CalendarIcon::sizeHint() const
{
    // Rounded up so that a fractional size is not cut off: 48.5 asks for 49.
    const int side = static_cast<int>(std::ceil(m_size));
    return QSize(side, side);
}

void CalendarIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Centred, as the widget may be larger than the icon.
    const QRectF square((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size);
    CalendarPageArt::paint(painter, square, m_timeline.date());
}

void CalendarIcon::showEvent(QShowEvent*)
{
    m_timeline.start();
}

void CalendarIcon::hideEvent(QHideEvent*)
{
    m_timeline.stop();
}

} // namespace pelvane
