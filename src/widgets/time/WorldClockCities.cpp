#include "widgets/time/WorldClockCities.h"

#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetReadout.h"

#include <QFontMetricsF>
#include <QPainter>

namespace pelvane {

WorldClockCities::WorldClockCities(WidgetContext context, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void WorldClockCities::setContext(WidgetContext context)
{
    m_context = std::move(context);
    update();
}

void WorldClockCities::setCities(QList<City> cities)
{
    if (cities == m_cities)
        return;
    m_cities = std::move(cities);
    update();
}

QFont WorldClockCities::timeFont() const
{
    if (isHorizontal(m_context.edge) && m_cities.size() < 4)
        return m_context.titleFont();
    return SystemFont::monospacedDigits(m_context.headlineFont());
}

void WorldClockCities::paintEvent(QPaintEvent*)
{
    if (m_cities.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal r = m_context.referenceHeight();
    const bool bottom = isHorizontal(m_context.edge);
    const qsizetype n = m_cities.size();
    const qreal spacing = (bottom ? bottomSpacingShare : sideSpacingShare) * r;
    const qreal lineSpacing = bottom ? bottomLineSpacingShare * r : 0;
    const QFont timeFont = this->timeFont();
    const QFont captionFont = m_context.captionFont();
    // Each city's slot: an equal share of the width (bottom) or of the height (sides).
    const qreal slot = ((bottom ? width() : height()) - spacing * (n - 1)) / n;
    for (qsizetype i = 0; i < n; ++i) {
        const QRectF area = bottom ? QRectF(i * (slot + spacing), 0, slot, height())
                                   : QRectF(0, i * (slot + spacing), width(), slot);
        const struct {
            const QString& text;
            QFont font;
            QColor color;
        } lines[] = {
            {m_cities[i].time, timeFont, SystemColors::primary()},
            {m_cities[i].label, captionFont, SystemColors::secondaryLabel()},
        };
        qreal total = lineSpacing;
        QList<std::pair<QString, QFont>> fitted;
        for (const auto& line : lines) {
            const WidgetReadout::Fitted fit = WidgetReadout::fit(line.text, line.font, area.width());
            const QFont font = fit.scaled(line.font);
            total += QFontMetricsF(font).height();
            fitted.append({fit.lines.value(0), font});
        }
        qreal y = area.top() + (area.height() - total) / 2;
        for (qsizetype l = 0; l < fitted.size(); ++l) {
            const qreal lineHeight = QFontMetricsF(fitted[l].second).height();
            painter.setFont(fitted[l].second);
            painter.setPen(lines[l].color);
            painter.drawText(QRectF(area.left(), y, area.width(), lineHeight),
                Qt::AlignCenter | Qt::TextSingleLine, fitted[l].first);
            y += lineHeight + lineSpacing;
        }
    }
}

} // namespace pelvane
