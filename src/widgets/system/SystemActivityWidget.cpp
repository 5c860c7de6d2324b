/*
 * Draws a tile of two meters, processor and memory, as numbers, rings or bars. A context change
 * picks the layout and rebuilds the child parts when layout or edge differ; refresh then writes
 * the current figures into whichever part lists are filled, and place computes the geometry from
 * the tile's size. The part lists run parallel to meters(), so an index means the same meter in
 * each filled list. The sampler's signals call refresh too, animated only while the tile is in
 * sight; out of sight, settle ends running motion so that nothing is animated unseen.
 */
#include "widgets/system/SystemActivityWidget.h"

#include "core/Texts.h"
#include "core/system/SystemMath.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/system/SystemStatsService.h"
#include "widgets/system/SystemViewParts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// The small filled circle before a meter's name.
class Dot final : public QWidget {
public:
    Dot(QColor color, QWidget* parent)
        : QWidget(parent)
        , m_color(std::move(color))
    {
        // Clicks pass through to the tile beneath, so the dot leaves no hole in its tap area.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

QSizeF naturalSize(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// A label's roll, which exists once it was given a figure.
bool rolls(const RollingText* roll)
{
    return roll && roll->isRolling();
}

void finish(RollingText* roll)
{
    if (roll)
        roll->finish();
}

QFont monospaced(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return SystemFont::monospacedDigits(font);
}

} // namespace

SystemActivityWidget::SystemActivityWidget(WidgetContext context, QWidget* parent)
    : SystemActivityWidget(std::move(context), SystemStatsService::shared(), parent)
{ }

SystemActivityWidget::SystemActivityWidget(
    WidgetContext context, SystemStatsService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_guard(*this, service)
    , m_sight(*this, [this] {
        // Leaving sight jumps all motion to its end. Coming back needs no step here, as signals
        // write the figures whether or not the tile is seen.
        if (!m_sight.isInSight())
            settle();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_service) {
        for (const auto changed :
            {&SystemStatsService::cpuLoadChanged, &SystemStatsService::memoryUsageChanged})
            connect(m_service, changed, this, [this] { refresh(m_sight.isInSight()); });
    }
    contextChanged();
}

SystemActivityWidget::Layout SystemActivityWidget::layout(const QString& styleID)
{
    if (styleID == u"rings")
        return Layout::rings;
    if (styleID == u"bars")
        return Layout::bars;
    return Layout::numbers;
}

QList<SystemActivityWidget::Meter> SystemActivityWidget::meters() const
{
    // Without a service both meters read 0. The order given here, processor then memory, is the
    // index order of each part list.
    const double cpu = m_service ? m_service->cpuLoad() : 0;
    const double memory = m_service ? m_service->memoryUsage() : 0;
    return {
        {Text::localized("CPU"), cpu, SystemColors::meterPurple()},
        {Text::localized("Memory"), memory, SystemColors::meterBlue()},
    };
}

QStringList SystemActivityWidget::percentTexts() const
{
    // Computed from the meters, not read from labels, so the result is the same in each layout and
    // while digits still roll.
    QStringList texts;
    for (const Meter& meter : meters())
        texts.append(SystemMath::percent(meter.fraction));
    return texts;
}

void SystemActivityWidget::click()
{
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void SystemActivityWidget::contextChanged()
{
    const Layout wanted = layout(context().style.id);
    // A new edge rebuilds even in the same layout. A change of the reference height alone does
    // not: place sets ring sizes and bar thickness anew.
    if (!m_built || wanted != m_layout || context().edge != m_builtEdge) {
        m_layout = wanted;
        m_builtEdge = context().edge;
        build();
    }
    refresh(false);
}

void SystemActivityWidget::build()
{
    // m_parts names the widgets to delete; the other lists point at the same ones and are cleared
    // at once so that none dangles. A ring's label is not in it, as it is handed to the ring as
    // its centre.
    qDeleteAll(m_parts);
    m_parts.clear();
    m_percents.clear();
    m_ringLabels.clear();
    m_titles.clear();
    m_dots.clear();
    m_rings.clear();
    m_bars.clear();
    // The springs are no widgets and stand outside m_parts, so their own list deletes them.
    qDeleteAll(m_percentWidths);
    m_percentWidths.clear();
    m_built = true;
    const qreal h = context().referenceHeight();
    for (const Meter& meter : meters()) {
        auto* title = SystemViewParts::passiveLabel(m_card, &SystemColors::secondaryLabel);
        title->setText(meter.title);
        m_titles.append(title);
        m_parts.append(title);
        // One case runs per build, so the lists of the other layouts stay empty; refresh relies on
        // that through its index checks.
        switch (m_layout) {
        case Layout::numbers: {
            auto* percent = SystemViewParts::passiveLabel(m_card);
            m_percents.append(percent);
            auto* dot = new Dot(meter.tint, m_card);
            m_dots.append(dot);
            m_parts << percent << dot;
            break;
        }
        case Layout::rings: {
            auto* center = new RingLabel({}, ringShare * h);
            m_ringLabels.append(center);
            auto* ring = new GlyphRing(meter.fraction, meter.tint, ringShare * h, center, m_card);
            ring->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_rings.append(ring);
            m_parts.append(ring);
            break;
        }
        case Layout::bars: {
            auto* bar = new MeterBar(meter.fraction, meter.tint, barThicknessShare * h, m_card);
            bar->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_bars.append(bar);
            auto* width = new SpringValue(motion, 0, this);
            // Each step of the spring lays the tile out again, because the bar's length depends on
            // the percentage's width.
            connect(width, &SpringValue::valueChanged, this, &SystemActivityWidget::place);
            m_percentWidths.append(width);
            auto* percent = SystemViewParts::passiveLabel(m_card);
            m_percents.append(percent);
            m_parts << bar << percent;
            break;
        }
        }
    }
    for (QWidget* part : std::as_const(m_parts))
        part->show();
}

// Writes the figures by index into whichever lists have an entry, so one path serves the three
// layouts. The flag only concerns the springs of the percentage widths; rings, bars and digits are
// stopped by settle when out of sight.
void SystemActivityWidget::refresh(bool animated)
{
    const QList<Meter> shown = meters();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QString percent = SystemMath::percent(shown[i].fraction);
        if (i < m_percents.size())
            m_percents[i]->setNumericText(percent, shown[i].fraction);
        if (i < m_ringLabels.size())
            m_ringLabels[i]->setNumericText(percent, shown[i].fraction);
        // Rings and bars move in whole percents, as the text counts: a smaller step cannot be seen,
        // and every move is a second of frames.
        const double step = std::round(std::clamp(shown[i].fraction, 0.0, 1.0) * 100) / 100;
        // A fraction of 0.426 has become 0.43 here and 1.2 has been held to 1, so samples that
        // round alike hand the ring or bar the same value again.
        if (i < m_rings.size())
            m_rings[i]->setProgress(step);
        if (i < m_bars.size())
            m_bars[i]->setFraction(step);
        // Measured in the full-size font: going from 9% to 10% adds a digit's width, and the
        // spring carries the bar there.
        if (i < m_percentWidths.size())
            m_percentWidths[i]->setTarget(naturalSize(percent, barPercentFont()).width(), animated);
    }
    // Rings, bars and digits move whenever they are shown, but a concealed Dock shows nothing.
    if (!m_sight.isInSight())
        settle();
    // Last, since the geometry reads the new texts and the widths as settle left them.
    place();
}

// Covers the same five lists as isMoving. A new moving part must be added to both, or the tile
// would go on animating unseen or report rest too early.
void SystemActivityWidget::settle()
{
    for (GlyphRing* ring : std::as_const(m_rings))
        ring->motion().finish();
    for (MeterBar* bar : std::as_const(m_bars))
        bar->motion().finish();
    for (SpringValue* width : std::as_const(m_percentWidths))
        width->finish();
    for (ElidedLabel* percent : std::as_const(m_percents))
        finish(percent->rolling());
    for (RingLabel* label : std::as_const(m_ringLabels))
        finish(label->rolling());
}

bool SystemActivityWidget::isMoving() const
{
    return std::ranges::any_of(m_rings, [](GlyphRing* ring) { return ring->motion().isAnimating(); })
        || std::ranges::any_of(m_bars, [](MeterBar* bar) { return bar->motion().isAnimating(); })
        || std::ranges::any_of(m_percentWidths, [](SpringValue* width) { return width->isAnimating(); })
        || std::ranges::any_of(m_percents, [](ElidedLabel* label) { return rolls(label->rolling()); })
        || std::ranges::any_of(m_ringLabels, [](RingLabel* label) { return rolls(label->rolling()); });
}

void SystemActivityWidget::resizeEvent(QResizeEvent*)
{
    place();
}

// Numbers and rings share one routine that stacks a figure over a name. Bars split by edge: along
// a horizontal Dock a meter is one row, on a side Dock a name line with the bar below.
void SystemActivityWidget::place()
{
    m_card->setGeometry(rect());
    const WidgetContext& c = context();
    switch (m_layout) {
    case Layout::numbers:
        placeStacked(QRectF(rect()).marginsRemoved(c.padding()), false);
        break;
    case Layout::rings:
        placeStacked(QRectF(rect()).marginsRemoved(c.stackPadding()), true);
        break;
    case Layout::bars:
        if (isHorizontal(c.edge))
            placeBarRows(QRectF(rect()).marginsRemoved(c.padding()));
        else
            placeBarColumns(QRectF(rect()).marginsRemoved(c.padding()));
        break;
    }
}

void SystemActivityWidget::placeStacked(const QRectF& inner, bool rings)
{
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    const bool across = isHorizontal(c.edge);
    // With two meters, an inner width of 100 and a spacing of 10, each cell across gets (100 - 10)
    // / 2 = 45.
    const qreal spacing = stackSpacingShare * h;
    const qsizetype count = m_titles.size();
    // Without meters the cell width below would divide by zero.
    if (count == 0)
        return;
    // Across a bottom Dock the meters share the width; down a side Dock each takes its own height
    // and the two sit together in the middle.
    const qreal cellWidth
        = across ? (inner.width() - spacing * qreal(count - 1)) / qreal(count) : inner.width();
    const QFont caption = c.captionFont();
    const QFont title = c.titleFont();

    QList<qreal> heights;
    for (qsizetype i = 0; i < count; ++i) {
        const qreal captionHeight = QFontMetricsF(caption).height();
        // Measured with unshrunk fonts, so a text fitted smaller later does not move the other
        // meter.
        heights.append(rings ? ringShare * h + ringSpacingShare * h + captionHeight
                             : QFontMetricsF(title).height() + numberSpacingShare * h
                    + std::max(captionHeight, dotShare * h));
    }
    qreal total = 0;
    for (const qreal height : heights)
        total += height;
    total += spacing * qreal(count - 1);
    // Centres the stack on a side Dock: 60 high in 100, it starts 20 below the top. Across, cells
    // start at the inner top and y does not place them.
    qreal y = across ? 0 : inner.top() + (inner.height() - total) / 2;

    for (qsizetype i = 0; i < count; ++i) {
        const QRectF cell = across
            ? QRectF(inner.left() + qreal(i) * (cellWidth + spacing), inner.top(), cellWidth, inner.height())
            : QRectF(inner.left(), y, cellWidth, heights[i]);
        y += heights[i] + spacing;
        const qreal top = cell.top() + (cell.height() - heights[i]) / 2;
        if (rings) {
            const qreal ring = ringShare * h;
            // Set at each placing, so a new reference height resizes ring and label together
            // without a rebuild.
            m_rings[i]->setRingSize(ring);
            m_ringLabels[i]->setRing(ring);
            m_rings[i]->setGeometry(QRectF(cell.center().x() - ring / 2, top, ring, ring).toRect());
            const QSizeF text
                = m_titles[i]->setFittingFont(caption, cell.width(), WidgetReadout::minimumScale);
            m_titles[i]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            m_titles[i]->setGeometry(
                QRectF(cell.left(), top + ring + ringSpacingShare * h, cell.width(), text.height()).toRect());
            // The rings layout has no percent labels or dots; going on would index empty lists.
            continue;
        }
        // A number over a dot and the meter's name: leading along a bottom Dock, centred on a side.
        const QSizeF number = m_percents[i]->setFittingFont(title, cell.width(), WidgetReadout::minimumScale);
        const Qt::Alignment alignment = across ? Qt::AlignLeading : Qt::AlignHCenter;
        m_percents[i]->setAlignment(alignment | Qt::AlignVCenter);
        m_percents[i]->setGeometry(QRectF(cell.left(), top, cell.width(), number.height()).toRect());
        const qreal dot = dotShare * h;
        const qreal gap = dotSpacingShare * h;
        const QSizeF name = m_titles[i]->setFittingFont(
            caption, std::max(0.0, cell.width() - dot - gap), WidgetReadout::minimumScale);
        const qreal rowTop = top + number.height() + numberSpacingShare * h;
        const qreal rowHeight = std::max(name.height(), dot);
        const qreal rowWidth = dot + gap + name.width();
        // On a side Dock dot, gap and name are centred as one group: 6 + 4 + 30 = 40 in a cell of
        // 60 starts 10 from its left.
        const qreal left = across ? cell.left() : cell.left() + (cell.width() - rowWidth) / 2;
        m_dots[i]->setGeometry(QRectF(left, rowTop + (rowHeight - dot) / 2, dot, dot).toRect());
        m_titles[i]->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        // The extra pixel makes up for toRect rounding the edges, which could leave the label
        // narrower than its text.
        m_titles[i]->setGeometry(QRectF(left + dot + gap, rowTop, name.width() + 1, rowHeight).toRect());
    }
}

// Works in two passes: the first finds one title width, one percentage width and one row height
// for all rows, so that the bars start and end at the same x; the second places the rows.
void SystemActivityWidget::placeBarRows(const QRectF& inner)
{
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    const qreal spacing = gridSpacingShare * h;
    const QFont caption = c.captionFont();
    const QFont percent = barPercentFont();
    qreal titleWidth = 0;
    qreal percentWidth = 0;
    qreal settledPercentWidth = 0;
    qreal rowHeight = barThicknessShare * h;
    for (qsizetype i = 0; i < m_titles.size(); ++i) {
        const QSizeF name = naturalSize(m_titles[i]->text(), caption);
        const QSizeF number = naturalSize(m_percents[i]->text(), percent);
        titleWidth = std::max(titleWidth, name.width());
        percentWidth = std::max(percentWidth, m_percentWidths[i]->value());
        settledPercentWidth = std::max(settledPercentWidth, number.width());
        rowHeight = std::max({rowHeight, name.height(), number.height()});
    }
    // The texts keep their widths as long as the bar keeps some room; then they shrink alike.
    const qreal textRoom = std::max(0.0, inner.width() - 2 * spacing - 2 * h * barThicknessShare);
    // With an inner width of 120 and spacing and thickness of 5, the texts may take 100. A title
    // of 80 and a percentage of 45 need 125, so both shrink by 0.8 to 64 and 36, leaving the bar
    // 10, twice its thickness.
    if (titleWidth + percentWidth > textRoom && titleWidth + percentWidth > 0) {
        const qreal share = textRoom / (titleWidth + percentWidth);
        titleWidth *= share;
        percentWidth *= share;
        settledPercentWidth *= share;
    }
    const qreal barWidth = std::max(0.0, inner.width() - titleWidth - percentWidth - 2 * spacing);
    const qreal total = rowHeight * qreal(m_titles.size()) + spacing * qreal(m_titles.size() - 1);
    qreal y = inner.top() + (inner.height() - total) / 2;
    for (qsizetype i = 0; i < m_titles.size(); ++i) {
        m_titles[i]->setFittingFont(caption, titleWidth, WidgetReadout::minimumScale);
        // The bar follows the column's width along its spring; the figure has room to roll at once.
        const qreal percentRoom = std::max(percentWidth, settledPercentWidth);
        m_percents[i]->setFittingFont(percent, percentRoom, WidgetReadout::minimumScale);
        m_titles[i]->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        m_titles[i]->setGeometry(QRectF(inner.left(), y, titleWidth + 1, rowHeight).toRect());
        const qreal thickness = barThicknessShare * h;
        m_bars[i]->setThickness(thickness);
        m_bars[i]->setGeometry(
            QRectF(inner.left() + titleWidth + spacing, y + (rowHeight - thickness) / 2, barWidth, thickness)
                .toRect());
        m_percents[i]->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        m_percents[i]->setGeometry(
            QRectF(inner.right() - percentRoom - 1, y, percentRoom + 1, rowHeight).toRect());
        y += rowHeight + spacing;
    }
}

// refresh measures the spring's target in this font and the placing routines set it on the labels.
// Both must use it, or the bar would end at the wrong place.
QFont SystemActivityWidget::barPercentFont() const
{
    const WidgetContext& c = context();
    return monospaced(isHorizontal(c.edge) ? c.headlineFont() : c.captionFont(), QFont::DemiBold);
}

// Unlike the rows, each meter here has its own percentage width, so the bars may end at different
// places.
void SystemActivityWidget::placeBarColumns(const QRectF& inner)
{
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    const QFont caption = c.captionFont();
    const QFont percent = barPercentFont();
    const qreal lineHeight = QFontMetricsF(caption).height();
    const qreal thickness = barThicknessShare * h;
    const qreal rowHeight = std::max(lineHeight, thickness);
    const qreal block = lineHeight + columnLineSpacingShare * h + rowHeight;
    const qsizetype count = m_titles.size();
    const qreal total = block * qreal(count) + columnSpacingShare * h * qreal(count - 1);
    qreal y = inner.top() + (inner.height() - total) / 2;
    for (qsizetype i = 0; i < count; ++i) {
        const QSizeF name = m_titles[i]->setFittingFont(caption, inner.width(), WidgetReadout::minimumScale);
        m_titles[i]->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        m_titles[i]->setGeometry(QRectF(inner.left(), y, inner.width(), name.height()).toRect());
        const qreal rowTop = y + lineHeight + columnLineSpacingShare * h;
        // Held to half the width, so a long percentage cannot push the bar out.
        const QSizeF number
            = m_percents[i]->setFittingFont(percent, inner.width() / 2, WidgetReadout::minimumScale);
        // The bar's end follows the percentage's width along its spring, in proportion when shrunk.
        const qreal target = m_percentWidths[i]->target();
        const qreal moving
            = target > 0 ? number.width() * m_percentWidths[i]->value() / target : number.width();
        const qreal barWidth = std::max(0.0, inner.width() - moving - columnBarSpacingShare * h);
        m_bars[i]->setThickness(thickness);
        m_bars[i]->setGeometry(
            QRectF(inner.left(), rowTop + (rowHeight - thickness) / 2, barWidth, thickness).toRect());
        m_percents[i]->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        m_percents[i]->setGeometry(
            QRectF(inner.right() - number.width() - 1, rowTop, number.width() + 1, rowHeight).toRect());
        y += block + columnSpacingShare * h;
    }
}

} // namespace pelvane
