/*
 * Places pairs of time and label in equal slots and paints them. lines() does the whole layout,
 * from the choice of font to the final rectangles, and both paintEvent() and drawnLines() read it,
 * so the reported texts are the painted ones. No layout is kept between calls: the setters store
 * their value and ask for a repaint, and the next call works from the current size.
 */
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
    // WorldClockWidget passes its cities at each tick, and the texts often stay the same; an equal
    // list costs no repaint.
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

QList<WorldClockCities::Line> WorldClockCities::lines() const
{
    QList<Line> result;
    const qreal r = m_context.referenceHeight();
    const bool bottom = isHorizontal(m_context.edge);
    // An empty list is a valid state: the slot is then 0 instead of a division by zero, and the
    // loop does not run.
    const qsizetype n = m_cities.size();
    const qreal spacing = (bottom ? bottomSpacingShare : sideSpacingShare) * r;
    const qreal lineSpacing = bottom ? bottomLineSpacingShare * r : 0;
    const QFont timeFont = this->timeFont();
    const QFont captionFont = m_context.captionFont();
    // Each city's slot: an equal share of the width (bottom) or of the height (sides).
    const qreal slot = n > 0 ? ((bottom ? width() : height()) - spacing * (n - 1)) / n : 0;
    // On a bottom Dock with a width of 300, r of 50 and four cities, the spacing is 7 and a slot
    // (300 - 21) / 4 = 69.75, so the slots start at 0, 76.75, 153.5 and 230.25.
    for (qsizetype i = 0; i < n; ++i) {
        const QRectF area = bottom ? QRectF(i * (slot + spacing), 0, slot, height())
                                   : QRectF(0, i * (slot + spacing), width(), slot);
        // The time is a figure, which shrinks further than the name before it is cut.
        const struct {
            const QString& text;
            QFont font;
            QColor color;
            qreal smallest;
        } given[] = {
            {m_cities[i].time, timeFont, SystemColors::primary(), WidgetReadout::figureMinimumScale},
            {m_cities[i].label, captionFont, SystemColors::secondaryLabel(), WidgetReadout::minimumScale},
        };
        // Starts with the one gap between the two lines; their heights are added once the fitted
        // fonts are known.
        qreal total = lineSpacing;
        // Marks where this city's lines begin, so the second loop places these and leaves the
        // earlier cities alone.
        const qsizetype first = result.size();
        for (const auto& line : given) {
            const WidgetReadout::Fitted fit
                = WidgetReadout::fit(line.text, line.font, area.width(), 1, line.smallest);
            const QFont font = fit.scaled(line.font);
            total += QFontMetricsF(font).height();
            result.append({fit.lines.value(0), font, line.color, {}});
        }
        // Centres the pair in its slot: in a height of 48, lines of 20 and 14 with a gap of 2 make
        // 36, so the first starts at 6 and the second at 28.
        qreal y = area.top() + (area.height() - total) / 2;
        for (qsizetype l = first; l < result.size(); ++l) {
            const qreal lineHeight = QFontMetricsF(result[l].font).height();
            result[l].rect = QRectF(area.left(), y, area.width(), lineHeight);
            y += lineHeight + lineSpacing;
        }
    }
    return result;
}

QStringList WorldClockCities::drawnLines() const
{
    QStringList texts;
    for (const Line& line : lines())
        texts << line.text;
    return texts;
}

void WorldClockCities::paintEvent(QPaintEvent*)
{
    if (m_cities.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Line& line : lines()) {
        painter.setFont(line.font);
        painter.setPen(line.color);
        painter.drawText(line.rect, Qt::AlignCenter | Qt::TextSingleLine, line.text);
    }
}

} // namespace pelvane
