/*
 * Draws one string in a widget that its layout may make as narrow as it likes. The setters store
 * their value and ask for a repaint, and also for a new layout where the size hints depend on that
 * value. Nothing fitted is stored: painting and shownLines both fit the text to the current width
 * with the same arguments, so they agree on the lines.
 */
#include "widgets/ai/AIUsageText.h"

#include "widgets/kit/RollingText.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WidgetReadout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace pelvane {

AIUsageText::AIUsageText(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void AIUsageText::setText(QString text)
{
    if (m_figure.replace(m_text, std::move(text))) {
        updateGeometry();
        update();
    }
}

void AIUsageText::setNumericText(QString text, double value)
{
    if (m_figure.replace(m_text, std::move(text), value)) {
        updateGeometry();
        update();
    }
}

void AIUsageText::setFont(QFont font)
{
    m_font = std::move(font);
    updateGeometry();
    update();
}

void AIUsageText::setSecondary(bool secondary)
{
    m_secondary = secondary;
    update();
}

void AIUsageText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void AIUsageText::setMaximumLines(int lines)
{
    m_maximumLines = lines;
    updateGeometry();
    update();
}

QStringList AIUsageText::shownLines() const
{
    return WidgetReadout::fit(m_text, m_font, width(), m_maximumLines).lines;
}

// The width is that of the whole text on one line, unshrunk; the height reserves every permitted
// line, so a maximum of 2 asks for two line heights even when the text needs one.
QSize AIUsageText::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    return {
        int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height() * m_maximumLines))};
}

QSize AIUsageText::minimumSizeHint() const
{
    return {0, int(std::ceil(QFontMetricsF(m_font).height()))};
}

void AIUsageText::paintEvent(QPaintEvent*)
{
    const auto fitted = WidgetReadout::fit(m_text, m_font, width(), m_maximumLines);
    const QFont font = fitted.scaled(m_font);
    const QFontMetricsF metrics(font);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(m_secondary ? SystemColors::secondaryLabel() : SystemColors::primary());
    const qreal height = metrics.height() * fitted.lines.size();
    // Centres the block of lines; y then steps down one scaled line height at a time.
    qreal y = (this->height() - height) / 2;
    // A roll covers a single line only, so a figure that had to wrap is drawn as plain lines
    // below.
    if (RollingText* rolling = m_figure.rolling(); rolling && fitted.lines.size() == 1) {
        rolling->paint(
            painter, QRectF(0, y, width(), metrics.height()), m_alignment | Qt::AlignVCenter, Qt::ElideRight);
        return;
    }
    for (const QString& line : fitted.lines) {
        painter.drawText(QRectF(0, y, width(), metrics.height()), m_alignment | Qt::AlignVCenter, line);
        y += metrics.height();
    }
}

} // namespace pelvane
