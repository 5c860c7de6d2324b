/*
 * Paints progress as a row of rounded ticks. The width and reference height set the number of
 * ticks, the progress sets how many are filled, and painting recomputes both counts from the
 * current size. The setters repaint only when their value changes.
 */
#include "widgets/time/TickBar.h"

#include "widgets/kit/SystemColors.h"

#include <QPainter>

#include <cmath>

namespace pelvane {

TickBar::TickBar(double progress, qreal referenceHeight, QWidget* parent)
    : QWidget(parent)
    , m_progress(progress)
    , m_referenceHeight(referenceHeight)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TickBar::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

void TickBar::setReferenceHeight(qreal height)
{
    if (height == m_referenceHeight)
        return;
    m_referenceHeight = height;
    update();
}

int TickBar::tickCount(qreal width, qreal referenceHeight)
{
    const qreal spacing = tickSpacingShare * referenceHeight;
    // The negated comparisons also catch NaN, which would pass a plain "<= 0" test.
    if (!(spacing > 0) || !(width > 0))
        return minimumTicks;
    // At reference height 40 the spacing is 3, so a width of 300 holds 100 ticks; a width of 20
    // would hold 6 and is raised to 10.
    return std::max(minimumTicks, int(std::floor(width / spacing)));
}

int TickBar::filledTicks(double progress, int ticks)
{
    // Converting NaN to an integer is undefined, and clamping would not remove it.
    if (std::isnan(progress))
        return 0;
    // With ten ticks, 0.25 gives 2.5 and fills 3, while 1.2 is held at 10.
    return int(std::clamp(std::round(progress * ticks), 0.0, double(ticks)));
}

void TickBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int ticks = tickCount(width(), m_referenceHeight);
    const int filled = filledTicks(m_progress, ticks);
    // Slots share the whole width, so the remainder from rounding down the count is spread between
    // the ticks.
    const qreal slot = qreal(width()) / ticks;
    const qreal tickWidth = tickWidthShare * m_referenceHeight;
    QColor color = SystemColors::primary();
    for (int i = 0; i < ticks; ++i) {
        color.setAlphaF(i < filled ? filledOpacity : emptyOpacity);
        painter.setBrush(color);
        const QRectF tick((i + 0.5) * slot - tickWidth / 2, 0, tickWidth, height());
        painter.drawRoundedRect(tick, tickWidth / 2, tickWidth / 2);
    }
}

} // namespace pelvane
