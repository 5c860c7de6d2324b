/*
 * Draws three centred lines of text, each shrunk or cut to the widget's width. The private rows()
 * holds the whole layout: setLines() compares its result before and after a change to repaint as
 * little as it can, and paintEvent() and drawnLines() read the same rows, so the reported lines
 * match the painted ones. sizeHint() measures the lines at full size instead, so it does not
 * depend on the current width.
 */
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
    // The fonts and the spacing come from the context, so the size hint and every row may be out
    // of date.
    updateGeometry();
    update();
}

void ClockColumn::setLines(Lines lines)
{
    if (lines == m_lines)
        return;
    // Both are taken before m_lines changes, because sizeHint() and rows() read it; later there
    // would be nothing old to compare with.
    const QSize hint = sizeHint();
    const QList<Row> before = rows();
    m_lines = std::move(lines);
    if (sizeHint() != hint)
        updateGeometry();
    // Only the rows whose text changed are drawn anew (each second, the seconds), while the rows
    // stay where they were.
    const QList<Row> after = rows();
    QRegion changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i].rect != before[i].rect || after[i].font != before[i].font) {
            update();
            return;
        }
        // toAlignedRect() rounds outwards, so a row with fractional edges is still covered whole.
        if (after[i].text != before[i].text)
            changed += after[i].rect.toAlignedRect();
    }
    update(changed);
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

QList<ClockColumn::Row> ClockColumn::rows() const
{
    // The time and the seconds are figures, which shrink further than the date before they are cut.
    const struct {
        const QString& text;
        QFont font;
        qreal smallest;
    } lines[] = {
        {m_lines.time, m_context.titleFont(), WidgetReadout::figureMinimumScale},
        {m_lines.seconds, secondsFont(), WidgetReadout::figureMinimumScale},
        {m_lines.date, m_context.captionFont(), WidgetReadout::minimumScale},
    };
    const qreal spacing = spacingShare * m_context.referenceHeight();
    qreal total = 2 * spacing;
    QList<Row> rows;
    for (const auto& line : lines) {
        const WidgetReadout::Fitted fit = WidgetReadout::fit(line.text, line.font, width(), 1, line.smallest);
        const QFont font = fit.scaled(line.font);
        // The fitted font's height counts, not the full one, so the rows close up when a line
        // shrinks.
        total += QFontMetricsF(font).height();
        rows.append({fit.lines.value(0), font, {}});
    }
    // The rows are centred as a block: with a height of 100 and a total of 80, the first starts at
    // 10. A total above the height makes the start negative, and the block overflows equally at
    // top and bottom.
    qreal y = (height() - total) / 2;
    for (Row& row : rows) {
        const qreal lineHeight = QFontMetricsF(row.font).height();
        row.rect = QRectF(0, y, width(), lineHeight);
        y += lineHeight + spacing;
    }
    return rows;
}

QStringList ClockColumn::drawnLines() const
{
    QStringList lines;
    for (const Row& row : rows())
        lines << row.text;
    return lines;
}

void ClockColumn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // One colour for each row, in the order of rows(): time, seconds, date.
    const QColor colors[]
        = {SystemColors::primary(), SystemColors::secondaryLabel(), SystemColors::secondaryLabel()};
    const QList<Row> drawn = rows();
    for (qsizetype i = 0; i < drawn.size(); ++i) {
        painter.setFont(drawn[i].font);
        painter.setPen(colors[i]);
        painter.drawText(drawn[i].rect, Qt::AlignCenter | Qt::TextSingleLine, drawn[i].text);
    }
}

} // namespace pelvane
