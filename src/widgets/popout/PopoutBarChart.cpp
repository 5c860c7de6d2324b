/*
 * Draws a row of captions, the columns and a row of labels, with column heights and the goal line
 * as fractions of one shared scale. New data becomes a set of target heights; moveTo() keeps a
 * starting set beside it, and a single progress value blends the two. Painting reads that blend
 * through shownFraction() and goalLineY(), so changed bar values glide while the chart is visible,
 * and other changes jump into place.
 */
#include "widgets/popout/PopoutBarChart.h"

#include "widgets/kit/RoundedShape.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

constexpr int widthPerBarHint = 24;

QFont cellFont(qreal scale, bool digits)
{
    const QFont font = SystemFont::ofSize(PopoutBarChart::textSize * scale, QFont::Medium);
    return digits ? SystemFont::monospacedDigits(font) : font;
}

QList<double> values(const QList<PopoutBarChart::Bar>& bars)
{
    QList<double> result;
    for (const PopoutBarChart::Bar& bar : bars)
        result << bar.value;
    return result;
}

} // namespace

PopoutBarChart::PopoutBarChart(
    QList<Bar> bars, QColor tint, std::optional<double> goal, qreal height, QWidget* parent)
    : QWidget(parent)
    , m_bars(std::move(bars))
    , m_tint(tint)
    , m_goal(goal)
    , m_height(height)
    , m_progress(new SpringValue(Spring {springResponse, springDamping}, 1, this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // With both sets equal, the blend gives the target at any progress, so the first paint shows
    // the final heights.
    m_to = targetHeights();
    m_from = m_to;
    connect(m_progress, &SpringValue::valueChanged, this, qOverload<>(&QWidget::update));
}

void PopoutBarChart::setBars(QList<Bar> bars)
{
    if (bars == m_bars)
        return;
    // Only the values in their order count: new labels, captions or ids over equal values do not
    // animate.
    const bool valuesChanged = values(bars) != values(m_bars);
    m_bars = std::move(bars);
    updateGeometry();
    moveTo(targetHeights(), valuesChanged && isVisible());
}

void PopoutBarChart::setGoal(std::optional<double> goal)
{
    if (goal == m_goal)
        return;
    m_goal = goal;
    // A new goal can change the scale and so the height of every column, not just the line.
    moveTo(targetHeights(), false);
}

void PopoutBarChart::setTint(QColor tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

double PopoutBarChart::scale(const QList<Bar>& bars, std::optional<double> goal)
{
    double largest = 0;
    for (const Bar& bar : bars)
        largest = std::max(largest, bar.value);
    // The floor of 1 prevents a division by zero when all bars are 0 and there is no goal. Bars of
    // 4 and 8 with a goal of 10 give 10, hence fractions 0.4, 0.8 and a goal at 1.
    return std::max({largest, goal.value_or(0), 1.0});
}

PopoutBarChart::Heights PopoutBarChart::targetHeights() const
{
    const double s = scale(m_bars, m_goal);
    Heights heights;
    for (const Bar& bar : m_bars)
        heights.bars.insert(bar.id, bar.value / s);
    // A goal of zero or less gets no line.
    if (m_goal && *m_goal > 0)
        heights.goal = *m_goal / s;
    return heights;
}

void PopoutBarChart::moveTo(Heights heights, bool animated)
{
    if (animated) {
        // Each column sets off from where it is drawn now; a new column appears at its height.
        Heights from;
        // m_bars is already the new list, but m_from, m_to and the progress still describe the old
        // movement. shownFraction() and goalLineY() need them, so they are read before being
        // overwritten below.
        for (const Bar& bar : m_bars)
            from.bars.insert(
                bar.id, m_to.bars.contains(bar.id) ? shownFraction(bar.id) : heights.bars.value(bar.id));
        // Turns the line's distance from the top back into a fraction: 20 in a height of 80 gives
        // 0.75.
        if (const std::optional<qreal> y = goalLineY(); y && heights.goal)
            from.goal = 1 - *y / m_height;
        m_from = std::move(from);
        m_to = std::move(heights);
        // The progress jumps back to 0 first, so that the blend starts at m_from, then runs to 1.
        m_progress->setTarget(0, false);
        m_progress->setTarget(1, true);
        return;
    }
    m_to = std::move(heights);
    m_from = m_to;
    m_progress->setTarget(1, false);
    // Repaints even if the progress was already at 1 and does not change.
    update();
}

bool PopoutBarChart::isAnimating() const
{
    return m_progress->isAnimating();
}

double PopoutBarChart::shownFraction(const QString& id) const
{
    // An id without a starting height uses its target and stands still. From 0.2 to 0.8 at
    // progress 0.5, the result is 0.5.
    const double to = m_to.bars.value(id);
    const double from = m_from.bars.value(id, to);
    return from + (to - from) * m_progress->value();
}

qreal PopoutBarChart::rowHeight() const
{
    // Measured at full text size, so shrunken texts do not move the columns.
    return std::ceil(QFontMetricsF(cellFont(1, false)).height());
}

QRectF PopoutBarChart::columnArea() const
{
    return QRectF(0, rowHeight() + rowSpacing, width(), m_height);
}

qreal PopoutBarChart::cellWidth() const
{
    if (m_bars.isEmpty())
        return 0;
    const qsizetype count = m_bars.size();
    // There is one gap fewer than bars: width 100, 5 bars and gaps of 5 would give (100 - 20) / 5
    // = 16. Gaps wider than the chart give 0, not a negative width.
    return std::max<qreal>(0, (width() - columnSpacing * (count - 1)) / qreal(count));
}

QRectF PopoutBarChart::trackRect(qsizetype index) const
{
    const QRectF area = columnArea();
    const qreal cell = cellWidth();
    return QRectF(area.left() + index * (cell + columnSpacing), area.top(), cell, area.height());
}

QRectF PopoutBarChart::barRect(qsizetype index) const
{
    const QRectF track = trackRect(index);
    const double fraction = shownFraction(m_bars[index].id);
    // The negated test also sends a NaN fraction to the empty rectangle.
    if (!(fraction > 0))
        return QRectF(track.left(), track.bottom(), track.width(), 0);
    // A tiny positive value still gets a visible column.
    const qreal height = std::max<qreal>(fraction * track.height(), minimumBarHeight);
    return QRectF(track.left(), track.bottom() - height, track.width(), height);
}

qreal PopoutBarChart::barOpacity(qsizetype index) const
{
    return index == m_bars.size() - 1 ? 1 : otherBarOpacity;
}

std::optional<qreal> PopoutBarChart::goalLineY() const
{
    if (!m_to.goal)
        return std::nullopt;
    const double to = *m_to.goal;
    const double from = m_from.goal.value_or(to);
    const double fraction = from + (to - from) * m_progress->value();
    // Measured from the top of the column area, not of the widget; paintEvent() adds the area's
    // top.
    return m_height * (1 - fraction);
}

QSize PopoutBarChart::sizeHint() const
{
    const qsizetype count = std::max<qsizetype>(1, m_bars.size());
    return QSize(static_cast<int>(count * (widthPerBarHint + columnSpacing)), minimumSizeHint().height());
}

QSize PopoutBarChart::minimumSizeHint() const
{
    // Two text rows, the gap beside each, and the columns. The zero width lets a layout squeeze
    // the chart.
    return QSize(0, static_cast<int>(std::ceil(2 * rowHeight() + 2 * rowSpacing + m_height)));
}

void PopoutBarChart::drawRow(QPainter& painter, qreal top, bool captions) const
{
    const qreal cell = cellWidth();
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars[i];
        // A bar without a caption keeps the row's height with a space.
        const QString text = captions ? bar.caption.value_or(QStringLiteral(" ")) : bar.label;
        QFont font = cellFont(1, captions);
        // The text shrinks down to 0.7 of its size before it is cut short.
        const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
        // A text 50 wide in a cell of 40 is drawn at 0.8 of its size; one 80 wide would need 0.5,
        // so it stops at 0.7 and is elided.
        if (natural > cell && natural > 0)
            font = cellFont(std::max(minimumTextScale, cell / natural), captions);
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        const bool emphasized = !captions && i == m_bars.size() - 1;
        painter.setPen(emphasized ? SystemColors::primary() : SystemColors::secondaryLabel());
        const QRectF box(trackRect(i).left(), top, cell, rowHeight());
        painter.drawText(
            box, Qt::AlignCenter | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, cell));
    }
}

void PopoutBarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = columnArea();
    drawRow(painter, 0, true);
    const QColor track = SystemColors::withOpacity(SystemColors::primary(), trackOpacity);
    for (qsizetype i = 0; i < m_bars.size(); ++i) {
        painter.fillPath(RoundedShape::rect(trackRect(i), cornerRadius), track);
        const QRectF bar = barRect(i);
        if (bar.height() > 0)
            painter.fillPath(
                RoundedShape::rect(bar, cornerRadius), SystemColors::withOpacity(m_tint, barOpacity(i)));
    }
    // Drawn after the columns, so the line stays visible across them.
    if (const std::optional<qreal> y = goalLineY()) {
        QPen pen(SystemColors::withOpacity(SystemColors::primary(), goalOpacity), 1, Qt::CustomDashLine,
            Qt::FlatCap, Qt::MiterJoin);
        // Dash lengths count in pen widths; with a pen of 1 they equal goalDash directly.
        pen.setDashPattern({goalDash, goalDash});
        pen.setMiterLimit(10);
        painter.setPen(pen);
        const qreal lineY = area.top() + *y;
        painter.drawLine(QPointF(area.left(), lineY), QPointF(area.right(), lineY));
    }
    drawRow(painter, area.bottom() + rowSpacing, false);
}

} // namespace pelvane
