/*
 * Draws a label at the left and a percentage at the right on one baseline. The context supplies
 * the font and the reference height behind the gap, and both texts feed the size hint. When space
 * is short, painting shrinks the two together, keeps the percentage whole and cuts the label.
 */
#include "widgets/time/TimeProgressRow.h"

#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetReadout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pelvane {

TimeProgressRow::TimeProgressRow(WidgetContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void TimeProgressRow::setContext(WidgetContext context)
{
    m_context = std::move(context);
    // The font and reference height enter sizeHint(), so a new context can change the size as well
    // as the picture.
    updateGeometry();
    update();
}

void TimeProgressRow::setTexts(QString label, QString percent)
{
    if (label == m_label && percent == m_percent)
        return;
    m_label = std::move(label);
    m_percent = std::move(percent);
    update();
}

QSize TimeProgressRow::sizeHint() const
{
    const QFontMetricsF metrics(m_context.headlineFont());
    const qreal width = metrics.horizontalAdvance(m_label) + metrics.horizontalAdvance(m_percent)
        + minimumGapShare * m_context.referenceHeight();
    // Rounded up, so a fractional text size does not lose its last part of a pixel.
    return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())));
}

void TimeProgressRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(SystemColors::primary());
    const QFont headline = m_context.headlineFont();
    const qreal gap = minimumGapShare * m_context.referenceHeight();
    // The row shrinks as one line: the scale that fits the whole of it applies to both texts.
    const qreal natural = QFontMetricsF(headline).horizontalAdvance(m_label)
        + QFontMetricsF(SystemFont::monospacedDigits(headline)).horizontalAdvance(m_percent) + gap;
    // A natural width of 200 in a row of 150 gives 0.75, unless the minimum scale is larger.
    const qreal scale = natural > width() ? std::max(WidgetReadout::minimumScale, width() / natural) : 1.0;
    WidgetReadout::Fitted fitted;
    fitted.scale = scale;
    const QFont labelFont = fitted.scaled(headline);
    // Derived from the scaled label font, so both texts keep one size; digits of equal width keep
    // the percentage from shifting as its digits change.
    const QFont percentFont = SystemFont::monospacedDigits(labelFont);
    const qreal percentWidth = QFontMetricsF(percentFont).horizontalAdvance(m_percent);
    const QFontMetricsF labelMetrics(labelFont);
    // With a height of 20, a text height of 14 and an ascent of 11, the baseline lies at 14, which
    // centres the line.
    const qreal baseline = (height() - labelMetrics.height()) / 2 + labelMetrics.ascent();
    painter.setFont(percentFont);
    painter.drawText(QPointF(width() - percentWidth, baseline), m_percent);
    painter.setFont(labelFont);
    // A row of 100 with a percentage of 30 and a gap of 8 leaves the label 62. The lower bound of
    // zero covers a row narrower than the percentage and gap.
    const QString label
        = labelMetrics.elidedText(m_label, Qt::ElideRight, std::max(0.0, width() - percentWidth - gap));
    painter.drawText(QPointF(0, baseline), label);
}

} // namespace pelvane
