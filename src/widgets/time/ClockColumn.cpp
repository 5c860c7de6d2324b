#include "widgets/time/ClockColumn.h"

#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetReadout.h"

#include <QFontMetricsF>
#include <QPainter>

#include <array>
#include <cmath>

namespace pelvane {

ClockColumn::ClockColumn(WidgetContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void ClockColumn::setContext(WidgetContext context)
{
    m_context = std::move(context);
    updateGeometry();
    update();
}

void ClockColumn::setLines(Lines lines)
{
    if (lines == m_lines)
        return;
    m_lines = std::move(lines);
    updateGeometry();
    update();
}

QFont ClockColumn::secondsFont() const
{
    return SystemFont::monospacedDigits(m_context.headlineFont());
}

QSize ClockColumn::sizeHint() const
{
    const std::array<std::pair<const QString&, QFont>, 3> lines {{
        {m_lines.time, m_context.titleFont()},
        {m_lines.seconds, secondsFont()},
        {m_lines.date, m_context.captionFont()},
    }};
    qreal width = 0;
    qreal height = 2 * spacingShare * m_context.referenceHeight();
    for (const auto& [text, font] : lines) {
        const QFontMetricsF metrics(font);
        width = std::max(width, metrics.horizontalAdvance(text));
        height += metrics.height();
    }
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

void ClockColumn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor primary = SystemColors::primary();
    const QColor secondary = SystemColors::secondaryLabel();
    const struct {
        const QString& text;
        QFont font;
        const QColor& color;
    } lines[] = {
        {m_lines.time, m_context.titleFont(), primary},
        {m_lines.seconds, secondsFont(), secondary},
        {m_lines.date, m_context.captionFont(), secondary},
    };

    const qreal spacing = spacingShare * m_context.referenceHeight();
    qreal total = 2 * spacing;
    QList<std::pair<WidgetReadout::Fitted, QFont>> fitted;
    for (const auto& line : lines) {
        const WidgetReadout::Fitted fit = WidgetReadout::fit(line.text, line.font, width());
        const QFont font = fit.scaled(line.font);
        total += QFontMetricsF(font).height();
        fitted.append({fit, font});
    }
    qreal y = (height() - total) / 2;
    for (qsizetype i = 0; i < fitted.size(); ++i) {
        const auto& [fit, font] = fitted[i];
        const qreal lineHeight = QFontMetricsF(font).height();
        painter.setFont(font);
        painter.setPen(lines[i].color);
        painter.drawText(
            QRectF(0, y, width(), lineHeight), Qt::AlignCenter | Qt::TextSingleLine, fit.lines.value(0));
        y += lineHeight + spacing;
    }
}

} // namespace pelvane
