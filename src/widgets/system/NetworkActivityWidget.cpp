/*
 * Shows the two transfer rates as symbol, number and unit, with an optional chart. A new rate from
 * the service goes through refresh, which sets the texts and gives each number's spring its target
 * width; place then measures the block with placeRates and lays it out. A step of a spring calls
 * place again, so the unit and the chart slide along with the number. A history change only
 * repaints the chart. The rate views are built once, on the first contextChanged, whereas the
 * chart comes and goes with the style.
 */
#include "widgets/system/NetworkActivityWidget.h"

#include "core/system/SystemMath.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/Sparkline.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/system/NetworkChart.h"
#include "widgets/system/SystemStatsService.h"
#include "widgets/system/SystemViewParts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace pelvane {

namespace {

// The tile's two curves of the last two minutes over a faint baseline, both on the chart's scale.
class TileChart final : public QWidget {
public:
    TileChart(QPointer<SystemStatsService> service, QWidget* parent)
        : QWidget(parent)
        , m_service(std::move(service))
    {
        // The chart takes no mouse events itself and leaves them to the widgets it lies in.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setLineWidth(qreal width) { m_lineWidth = width; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(rect());
        QColor baseline = SystemColors::primary();
        baseline.setAlphaF(0.1f);
        painter.fillRect(QRectF(area.left(), area.bottom() - 1, area.width(), 1), baseline);
        // The pointer turns null when the service is destroyed; the baseline, already painted,
        // then stands alone.
        if (!m_service)
            return;
        const QList<double>& received = m_service->receivedHistory();
        const QList<double>& sent = m_service->sentHistory();
        // One ceiling for both histories, so that equal rates reach equal heights.
        const double top = NetworkChart::ceiling(received, sent);
        constexpr qsizetype capacity = NetworkActivityWidget::chartCapacity;
        QPen pen(SystemColors::meterPurple(), m_lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        // Dots 2.2 line widths apart (Qt counts dashes in pen widths). Qt draws nothing for a zero-long
        // dash, so the dash is a hundredth of the width, which its round caps make a dot.
        pen.setDashPattern({NetworkChart::tinyDash, 2.2});
        painter.strokePath(Sparkline::path(area, sent, top, capacity, false), pen);
        pen.setColor(SystemColors::meterBlue());
        // Setting a style drops the custom dashes, so the same pen now draws an unbroken line,
        // over the dots of the sent curve.
        pen.setStyle(Qt::SolidLine);
        painter.strokePath(Sparkline::path(area, received, top, capacity, false), pen);
    }

private:
    QPointer<SystemStatsService> m_service;
    qreal m_lineWidth = 1;
};

// Only ever shrinks: a scale of 1 or more returns the font as it came. The font needs a point
// size, as Qt reports -1 for one sized in pixels.
QFont scaledFont(QFont font, qreal scale)
{
    if (scale < 1)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

} // namespace

NetworkActivityWidget::NetworkActivityWidget(WidgetContext context, QWidget* parent)
    : NetworkActivityWidget(std::move(context), SystemStatsService::shared(), parent)
{ }

NetworkActivityWidget::NetworkActivityWidget(
    WidgetContext context, SystemStatsService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_guard(*this, service)
    , m_sight(*this, [this] {
        // Leaving sight ends a running motion at its goal instead of letting it play on unseen.
        if (!m_sight.isInSight())
            settle();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_service) {
        connect(
            m_service, &SystemStatsService::networkChanged, this, [this] { refresh(m_sight.isInSight()); });
        // Both signals have the same type, so one loop connects them. The handler looks at m_chart
        // when the signal arrives, because a change of style may have deleted the chart since.
        for (const auto changed :
            {&SystemStatsService::receivedHistoryChanged, &SystemStatsService::sentHistoryChanged})
            connect(m_service, changed, this, [this] {
                if (m_chart)
                    m_chart->update();
            });
    }
    // Builds and fills the tile before the constructor returns. It comes last because it uses the
    // service, the card and the rate list.
    contextChanged();
}

NetworkActivityWidget::RateText NetworkActivityWidget::rateText(double bytesPerSecond)
{
    const QString text = SystemMath::formatRate(bytesPerSecond);
    const qsizetype space = text.lastIndexOf(u' ');
    // Without a space the whole text is the number and the unit stays empty; "1.2 MB/s" would
    // split into "1.2" and "MB/s".
    if (space < 0)
        return {text, {}};
    return {text.left(space), text.mid(space + 1)};
}

double NetworkActivityWidget::bytesPerSecond(Direction direction) const
{
    // Without a service a value-initialised TransferRate stands in, so the labels still have a
    // figure to show.
    const TransferRate rates = m_service ? m_service->network() : TransferRate {};
    return direction == Direction::download ? rates.received : rates.sent;
}

NetworkActivityWidget::RateText NetworkActivityWidget::rate(Direction direction) const
{
    return rateText(bytesPerSecond(direction));
}

void NetworkActivityWidget::click()
{
    // Without a shared controller a click does nothing.
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void NetworkActivityWidget::contextChanged()
{
    if (!m_built)
        build();
    const bool chart = showsChart(context().style.id);
    if (chart && !m_chart) {
        m_chart = new TileChart(m_service, m_card);
        // Qt keeps a child hidden when it is added to a parent that is already visible, so the
        // chart has to be shown explicitly.
        m_chart->show();
    } else if (!chart && m_chart) {
        delete m_chart;
        // m_chart is a plain pointer that place() and the history handler test, so it must not
        // outlive the chart.
        m_chart = nullptr;
    }
    // The new context can bring other fonts, in which the old widths mean nothing, so the texts
    // jump to their places. This follows the chart's creation or removal because the layout
    // depends on it.
    refresh(false);
}

void NetworkActivityWidget::build()
{
    m_built = true;
    // The order matters: refresh() takes index 0 for download and 1 for upload.
    for (const Direction direction : {Direction::download, Direction::upload}) {
        const bool down = direction == Direction::download;
        auto* symbol = new SymbolView(down ? QStringLiteral("arrow.down") : QStringLiteral("arrow.up"), 1,
            down ? SystemColors::meterBlue() : SystemColors::meterPurple(), m_card);
        symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* width = new SpringValue(motion, 0, this);
        connect(width, &SpringValue::valueChanged, this, &NetworkActivityWidget::place);
        m_rates.append({symbol, SystemViewParts::passiveLabel(m_card),
            SystemViewParts::passiveLabel(m_card, &SystemColors::secondaryLabel), width});
    }
}

QList<ElidedLabel*> NetworkActivityWidget::numbers() const
{
    QList<ElidedLabel*> labels;
    for (const RateView& view : m_rates)
        labels.append(view.number);
    return labels;
}

bool NetworkActivityWidget::isMoving() const
{
    return std::ranges::any_of(m_rates, [](const RateView& view) {
        return view.width->isAnimating() || view.number->rolling()->isRolling();
    });
}

void NetworkActivityWidget::refresh(bool animated)
{
    // Targets are measured in the unshrunk font, so they do not depend on the scale placeRates()
    // picks later.
    const QFont full = SystemFont::monospacedDigits(context().headlineFont());
    for (const Direction direction : {Direction::download, Direction::upload}) {
        const RateText text = rate(direction);
        const RateView& view = m_rates[direction == Direction::download ? 0 : 1];
        view.number->setNumericText(text.number, bytesPerSecond(direction));
        view.unit->setText(text.unit);
        view.width->setTarget(QFontMetricsF(full).horizontalAdvance(text.number), animated);
    }
    // setNumericText() is not told whether to animate, so a roll it may have started is ended here
    // too.
    if (!animated)
        settle();
    // Needed even if no spring moves: the unit or the fonts can change while the number's width
    // stays the same.
    place();
}

void NetworkActivityWidget::settle()
{
    for (const RateView& view : std::as_const(m_rates)) {
        view.width->finish();
        view.number->rolling()->finish();
    }
}

void NetworkActivityWidget::resizeEvent(QResizeEvent*)
{
    place();
}

// Stacks the two rates downwards from the origin and returns the size of the block. With `place`
// false it only measures, which lets place() centre the block before putting it down. The origin
// shifts the block without changing its size, so both calls settle on the same scale.
QSizeF NetworkActivityWidget::placeRates(QPointF origin, bool place)
{
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    const bool across = isHorizontal(c.edge);
    const qreal inner = QRectF(rect()).marginsRemoved(c.padding()).width();
    // Texts keep one line and shrink together, not below 70 %, when the rates are wider than the tile.
    qreal scale = 1;
    // The first pass tries full size and the second, if needed, the reduced one; when placing, the
    // second overwrites the geometry set by the first. Only the fonts take the scale, while the
    // symbol and the gaps keep their size.
    for (int pass = 0; pass < 2; ++pass) {
        const QFont number = scaledFont(SystemFont::monospacedDigits(c.headlineFont()), scale);
        const QFont unit = scaledFont(c.captionFont(), scale);
        const QFontMetricsF numberMetrics(number);
        const QFontMetricsF unitMetrics(unit);
        const qreal symbol = symbolShare * h;
        const qreal gap = rowSpacingShare * h;
        qreal width = 0;
        qreal y = origin.y();
        for (const RateView& view : std::as_const(m_rates)) {
            // The number's width follows its spring, in proportion at the shrunk size.
            const qreal settled = numberMetrics.horizontalAdvance(view.number->text());
            const qreal target = view.width->target();
            // With the spring at 45 on its way to 50 and a shrunk text 35 wide, the number takes
            // 35 * 45 / 50 = 31.5. A target of 0, as for an empty text, would divide by zero, so
            // the text's own width is used.
            const qreal numberWidth = target > 0 ? settled * view.width->value() / target : settled;
            const qreal unitWidth = unitMetrics.horizontalAdvance(view.unit->text());
            // Across a bottom Dock symbol, number and unit share the number's baseline; down a side
            // Dock the unit has a line of its own under the number, the two lines overlapping a little.
            const qreal ascent = across ? std::max({numberMetrics.ascent(), unitMetrics.ascent(), symbol})
                                        : std::max(numberMetrics.ascent(), symbol);
            const qreal firstLine = ascent
                + (across ? std::max(numberMetrics.descent(), unitMetrics.descent())
                          : numberMetrics.descent());
            const qreal rowHeight
                = across ? firstLine : firstLine + sideLineSpacingShare * h + unitMetrics.height();
            const qreal baseline = y + ascent;
            // Across, there is a gap on either side of the number: at a height of 100 with a
            // number 40 wide, the unit starts at 18 + 2 * 5 + 40 = 68. On a side Dock the inset of
            // 23 equals symbol plus gap, which puts the unit under the number's left edge.
            const QPointF unitAt = across
                ? QPointF(origin.x() + symbol + 2 * gap + numberWidth, baseline - unitMetrics.ascent())
                : QPointF(origin.x() + sideUnitInsetShare * h, y + firstLine + sideLineSpacingShare * h);
            if (place) {
                view.symbol->setGeometry(QRectF(origin.x(), baseline - symbol, symbol, symbol).toRect());
                view.number->setFont(number);
                // Room for the whole new figure from the start of its roll, while the unit moves.
                view.number->setGeometry(QRectF(origin.x() + symbol + gap, baseline - numberMetrics.ascent(),
                    std::max(numberWidth, settled) + 1, numberMetrics.height())
                                             .toRect());
                view.unit->setFont(unit);
                // The extra point leaves the text room when toRect() rounds to whole pixels.
                view.unit->setGeometry(QRectF(unitAt, QSizeF(unitWidth + 1, unitMetrics.height())).toRect());
            }
            width = std::max({width, symbol + gap + numberWidth, unitAt.x() - origin.x() + unitWidth});
            if (place)
                view.symbol->setPixelSize(symbol);
            y += rowHeight + blockSpacingShare * h;
        }
        // Takes back the spacing added after the last row.
        const QSizeF size(width, y - origin.y() - blockSpacingShare * h);
        // The test for a width of 0 or less keeps the division below valid.
        if (pass == 1 || size.width() <= inner || size.width() <= 0)
            return size;
        // A block 100 wide in a space of 80 gets a scale of 0.8. If the padding exceeds the tile,
        // `inner` is negative and the lower bound still yields a usable font size.
        scale = std::max(WidgetReadout::minimumScale, inner / size.width());
    }
    // Not reached, as the second pass returns from inside the loop.
    return {};
}

void NetworkActivityWidget::place()
{
    // The card covers the tile from its top left corner, so the tile's coordinates also hold for
    // the labels and the chart, which are the card's children.
    m_card->setGeometry(rect());
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    const bool across = isHorizontal(c.edge);
    const QRectF inner = QRectF(rect()).marginsRemoved(c.padding());
    // Measured at the springs' current widths, so centring and the chart's edge follow the motion.
    const QSizeF rates = placeRates({}, false);
    if (!m_chart) {
        // Leading on a bottom Dock, centred on a side Dock.
        const qreal left
            = across ? inner.left() : inner.left() + std::max(0.0, (inner.width() - rates.width()) / 2);
        placeRates({left, inner.top() + (inner.height() - rates.height()) / 2}, true);
        return;
    }
    // The cast holds because contextChanged() puts nothing but a TileChart in m_chart.
    if (auto* chart = static_cast<TileChart*>(m_chart))
        chart->setLineWidth(lineShare * h);
    const qreal inset = chartInsetShare * h;
    if (across) {
        placeRates({inner.left(), inner.top() + (inner.height() - rates.height()) / 2}, true);
        // At a height of 100, rates 90 wide put the chart's left edge 108 from the inner edge. The
        // chart takes what is left, down to a width of 0.
        const qreal left = inner.left() + rates.width() + chartSpacingShare * h;
        m_chart->setGeometry(
            QRectF(left, inner.top() + inset, std::max(0.0, inner.right() - left), inner.height() - 2 * inset)
                .toRect());
        return;
    }
    const qreal left = inner.left() + std::max(0.0, (inner.width() - rates.width()) / 2);
    placeRates({left, inner.top()}, true);
    // The chart fills the rest below the rates: at a reference height of 100 with rates 80 high,
    // it starts 80 + 12 + 4 = 96 below the inner top and ends 4 above the inner bottom.
    const qreal top = inner.top() + rates.height() + sideChartSpacingShare * h + inset;
    m_chart->setGeometry(
        QRectF(inner.left(), top, inner.width(), std::max(0.0, inner.bottom() - inset - top)).toRect());
}

} // namespace pelvane
