/*
 * Builds the detail page of one symbol and keeps its labels, chart and busy bar in step with the
 * service. Service signals, pointer changes, a new symbol and context changes lead to show(),
 * which rereads the state instead of patching single parts. Asking for data is a separate path:
 * load() requests the chart of the current symbol and range, and runs only while the page is in
 * sight. The range has no member of its own: the picker writes it to the item's settings through
 * the model, and range() reads it back.
 */
#include "widgets/stocks/StockDetail.h"

#include "core/Texts.h"
#include "core/stocks/Stocks.h"
#include "core/stocks/StocksChart.h"
#include "model/DockModel.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PaintedLayer.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutIconButton.h"
#include "widgets/stocks/StockDetailChart.h"
#include "widgets/stocks/StocksService.h"
#include "widgets/stocks/StocksSettings.h"
#include "widgets/stocks/StocksTimeFormat.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>

namespace pelvane {

namespace {

// A colour of the light or dark appearance, read where it is drawn so that it follows a switch.
using ColorOfAppearance = QColor (*)(SystemColors::Appearance);

// The faint rounded box the chart's place shows while there is nothing to draw.
class ChartPlaceholder final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), 0.04));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

// Without a colour function the label keeps its own default. It is created without a parent; the
// layout that takes it in gives it one once that layout belongs to a widget.
ElidedLabel* line(const QFont& font, ColorOfAppearance colour = nullptr)
{
    auto* label = new ElidedLabel;
    label->setFont(font);
    if (colour)
        label->setColor(colour);
    return label;
}

QHBoxLayout* row(int spacing)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// Uses the shared service; the other constructor takes one explicitly and also works with null,
// since each use of m_service is checked.
StockDetail::StockDetail(WidgetContext context, QString symbol, QWidget* parent)
    : StockDetail(std::move(context), std::move(symbol), StocksService::shared(), parent)
{ }

// Members initialise in the order the header declares them, so m_chartArea must stay ahead of the
// chart, tracking and placeholder that take it as parent, and m_placeholder ahead of m_busy.
StockDetail::StockDetail(WidgetContext context, QString symbol, StocksService* service, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_symbol(std::move(symbol))
    , m_name(line(SystemFont::ofSize(nameFontSize, QFont::Bold)))
    , m_subtitle(line(PopoutStyle::caption(), &SystemColors::secondaryLabel))
    , m_refresh(new PopoutIconButton(QStringLiteral("arrow.clockwise"), Text::localized("Refresh"),
          [this] {
              // Passes true where load() passes false. m_loadedKey stays as it is, because a click
              // changes neither symbol nor range.
              if (m_service)
                  m_service->loadChart(m_symbol, range(), true);
          }))
    , m_value(line(SystemFont::monospacedDigits(PopoutStyle::readout())))
    , m_currency(line(PopoutStyle::caption(), &SystemColors::secondaryLabel))
    , m_move(line(SystemFont::monospacedDigits(PopoutStyle::bodyStrong())))
    , m_moveDetail(
          line(SystemFont::monospacedDigits(PopoutStyle::bodyStrong()), &SystemColors::secondaryLabel))
    , m_chartArea(new QWidget)
    , m_chart(new StockDetailChart(m_chartArea))
    , m_tracking(new PointerTracking(
          [this](const PointerTracking::State& state) {
              // Only stores the state; show() works out from it whether a close is hovered or two
              // are compared.
              m_pointer = state;
              show();
          },
          m_chartArea))
    , m_placeholder(new ChartPlaceholder(m_chartArea))
    , m_busy(new QProgressBar(m_placeholder))
    , m_asOf(line(PopoutStyle::caption(), &SystemColors::tertiaryLabel))
    , m_guard(*this, service)
    , m_sight(*this, [this] {
        // Loads without looking at m_loadedKey, so coming into sight asks again even for the same
        // symbol and range.
        if (m_sight.isInSight())
            load();
    })
{
    m_chartArea->setFixedSize(int(StockDetailChart::chartWidth), int(StockDetailChart::chartHeight));
    // These children are placed by hand, not by a layout. The chart fixed its own size in its
    // constructor, so its geometry can be copied here already.
    m_tracking->setGeometry(m_chart->geometry());
    m_placeholder->setGeometry(m_chartArea->rect());
    // An empty range makes QProgressBar show a running busy indicator instead of a percentage.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    // Centres the 40 by 8 bar by stepping back half its size: the 292 by 130 area has its integer
    // centre at (145, 64), so the bar starts at (125, 60).
    m_busy->setGeometry(QRect(0, 0, 40, 8).translated(m_chartArea->rect().center() - QPoint(20, 4)));

    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(m_name);
    names->addWidget(m_subtitle);
    QHBoxLayout* top = row(8);
    top->addLayout(names, 1);
    top->addSpacing(8);
    top->addWidget(m_refresh, 0, Qt::AlignTop);
    QHBoxLayout* value = row(5);
    value->addWidget(m_value);
    value->addWidget(m_currency, 0, Qt::AlignBottom);
    value->addStretch();
    QHBoxLayout* move = row(6);
    move->addWidget(m_move);
    move->addWidget(m_moveDetail, 1);
    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    header->addLayout(top);
    header->addLayout(value);
    header->addLayout(move);

    QList<PopoutSegments<StockRange>::Option> options;
    for (const StockRange r : StockRanges::allCases())
        options.append({r, StockRanges::label(r)});
    // The constructor's own context parameter was moved into the base class, so the item has to be
    // read through this->context(). The QPointer turns a choice made after the model is gone into
    // a no-op.
    const QPointer<DockModel> model = this->context().model;
    // The picker keeps no range of its own here: it reads range() and writes the setting, and
    // contextChanged() refreshes it to read again.
    auto* picker = new PopoutSegments<StockRange>(options,
        Binding<StockRange> {[this] { return range(); },
            [this, model](StockRange chosen) {
                // Written on every choice, the default included.
                if (model)
                    model->setSetting(
                        StockRanges::rawValue(chosen), QStringLiteral("chartRange"), this->context().item.id);
            }});
    m_picker = picker;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addLayout(header);
    layout->addWidget(m_chartArea);
    layout->addWidget(m_picker);
    layout->addWidget(m_asOf);
    if (m_service) {
        connect(m_service, &StocksService::quotesChanged, this, &StockDetail::show);
        connect(m_service, &StocksService::chartsChanged, this, &StockDetail::show);
    }
    m_guard.setSymbols({m_symbol});
    // Fills the page with what the service already holds; asking for more is left to the sight
    // callback.
    show();
}

void StockDetail::setSymbol(QString symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = std::move(symbol);
    // The old pointer state refers to the previous symbol's closes, so a hover or comparison must
    // not carry over.
    m_pointer = {};
    m_guard.setSymbols({m_symbol});
    // Needs m_symbol to be set already, as load() builds its request from it. Out of sight nothing
    // is requested; the sight callback makes up for it later.
    if (m_sight.isInSight())
        load();
    show();
}

StockRange StockDetail::range() const
{
    // When the stored setting yields no range, the page falls back to one day.
    return StockRanges::fromRawValue(context().setting(QStringLiteral("chartRange")).value_or(QString()))
        .value_or(StockRange::oneDay);
}

void StockDetail::contextChanged()
{
    if (m_picker)
        m_picker->refresh();
    // The context also changes for reasons that don't concern the chart, such as edited names.
    // Comparing keys limits new requests to a changed range or symbol.
    if (m_sight.isInSight() && StocksService::chartKey(m_symbol, range()) != m_loadedKey)
        load();
    show();
}

void StockDetail::load()
{
    // Recorded before the request, so a context change while it runs doesn't ask for the same
    // chart again.
    m_loadedKey = StocksService::chartKey(m_symbol, range());
    // The service decides whether what it holds is fresh enough.
    if (m_service)
        m_service->loadChart(m_symbol, range(), false);
}

std::optional<StockQuote> StockDetail::quote() const
{
    return m_service ? m_service->chart(m_symbol, range()) : std::nullopt;
}

std::optional<int> StockDetail::index(int count, const std::optional<QPointF>& point)
{
    if (!point)
        return std::nullopt;
    // Only x counts, as a fraction of the chart's width: x = 73 of 292 is 0.25.
    return Stocks::index(point->x() / StockDetailChart::chartWidth, count);
}

QString StockDetail::time(const StockQuote& quote, int index) const
{
    // Guards against a quote with fewer timestamps than closes: such a close still has a value but
    // gets an empty time.
    if (index < 0 || index >= quote.timestamps.size())
        return {};
    return StocksTimeFormat::point(quote.timestamps[index], range());
}

qreal StockDetail::refreshOpacity() const
{
    return PaintedLayer::opacity(*m_refresh);
}

QString StockDetail::nameText() const
{
    return m_name->text();
}
QString StockDetail::valueText() const
{
    return m_value->text();
}
QString StockDetail::moveText() const
{
    return m_move->text();
}
QString StockDetail::moveDetail() const
{
    return m_moveDetail->text();
}
QString StockDetail::asOfText() const
{
    // show() hides the label without clearing it, so its text may be out of date while hidden and
    // is reported as empty.
    return m_asOf->isHidden() ? QString() : m_asOf->text();
}

// Refreshes the contents, not the visibility: inside this class the name hides QWidget::show().
// Safe to call repeatedly, as it derives everything from the current settings, service and pointer
// state.
void StockDetail::show()
{
    const StockRange shownRange = range();
    const auto names = Stocks::parseNames(context().setting(QStringLiteral("names")));
    // Names from the settings and from Yahoo are shown as they are, never as markup.
    m_name->setText(names.value(m_symbol, m_symbol));
    const std::optional<StockQuote> shown = quote();
    const bool loading = m_service && m_service->isLoadingChart(m_symbol, shownRange);
    // The button paints its fading itself, as every view inside a popout page does: the page may be
    // drawn through an effect of its own.
    PaintedLayer::setOpacity(*m_refresh, loading ? loadingOpacity : 1);
    m_subtitle->setText(shown && shown->name ? *shown->name : QStringLiteral(" "));

    // The chart isn't touched in this branch. It keeps its last quote and is hidden further down.
    if (!shown) {
        // Anything but a reported failure reads as loading, including a page that has no service
        // or hasn't asked yet.
        const bool failed = m_service && m_service->chartFailed(m_symbol, shownRange);
        m_value->setText(failed ? Text::localized("No data") : Text::localized("Loading…"));
        m_value->setColor(&SystemColors::secondaryLabel);
        m_currency->setText({});
        m_move->setText({});
        m_moveDetail->setText({});
    } else {
        const int count = int(shown->closes.size());
        // The pointer's location is the hover point without a drag and the far end during one, so
        // hovered and comparison are never both set.
        const std::optional<int> hovered
            = m_pointer.dragStart ? std::nullopt : index(count, m_pointer.location);
        std::optional<StockComparison> comparison;
        const auto start = index(count, m_pointer.dragStart);
        const auto end = index(count, m_pointer.location);
        // While both ends of a drag fall on the same close there is no comparison, and the page
        // reads as if the pointer were away.
        if (start && end && *start != *end)
            comparison = Stocks::compare(shown->closes, *start, *end);
        const double value = hovered ? shown->closes[*hovered] : shown->price;
        m_value->setNumericText(StocksSettings::format(value, *shown), value);
        m_value->setColor(&SystemColors::label);
        m_currency->setText(shown->currency.value_or(QString()));
        // Joins the signed difference and the relative change in brackets; a missing change leaves
        // the placeholder between them.
        const auto moveParts = [&](double difference, std::optional<double> change) {
            return StocksSettings::formatSigned(difference, *shown) + QStringLiteral("  (")
                + (change ? StocksSettings::change(*change)
                          : QString::fromLatin1(StocksSettings::placeholder))
                + u')';
        };
        // A comparison comes first, then a hovered close, which shows only its time, and last the
        // move since the previous close.
        if (comparison) {
            m_move->setText(moveParts(comparison->difference, comparison->change));
            m_move->setColor(StocksSettings::tint(comparison->difference));
            m_moveDetail->setText(
                time(*shown, comparison->start) + QStringLiteral(" \u2013 ") + time(*shown, comparison->end));
        } else if (hovered) {
            m_move->setText({});
            m_moveDetail->setText(time(*shown, *hovered));
        } else {
            if (shown->previousClose) {
                // A price of 110 after a previous close of 100 gives a difference of 10 and a
                // change of 0.1. With a previous close of 0 the difference still shows, but the
                // division is skipped.
                const double difference = shown->price - *shown->previousClose;
                m_move->setText(moveParts(difference,
                    *shown->previousClose != 0 ? std::optional(difference / *shown->previousClose)
                                               : std::nullopt));
                m_move->setColor(StocksSettings::tint(difference));
            } else {
                m_move->setText({});
            }
            m_moveDetail->setText(StockRanges::caption(shownRange));
        }
        // A hidden label takes no room in the row, so the detail text moves up to the row's start.
        m_move->setVisible(!m_move->text().isEmpty());
        m_chart->setQuote(shown);
        m_chart->setShowsPreviousClose(shownRange == StockRange::oneDay);
        m_chart->setHovered(hovered);
        m_chart->setComparison(comparison);
    }
    // A line needs two closes. A quote with fewer still fills the labels; only the chart gives way
    // to the placeholder.
    const bool drawn = shown && shown->closes.size() > 1;
    m_chart->setVisible(drawn);
    m_tracking->setVisible(drawn);
    m_placeholder->setVisible(!drawn);
    m_busy->setVisible(!drawn && loading);
    if (shown && shown->marketTime) {
        m_asOf->setText(Text::localized("As of %1").arg(StocksTimeFormat::marketTime(*shown->marketTime)));
        m_asOf->setVisible(true);
    } else {
        m_asOf->setVisible(false);
    }
}

} // namespace pelvane
