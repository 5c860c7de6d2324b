/*
 * Turns the item's stock symbols into labels and charts and positions them by hand, with no Qt
 * layout. A context change reads the symbols, passes them to the guard and rebuilds the columns; a
 * change of quotes or appearance only refills the ones that stand. Filling ends in placing, which
 * a resize also runs alone, so the order is build, fill, place. The three share m_columns,
 * m_layout and m_fonts, which only the build step replaces.
 */
#include "widgets/stocks/StocksWidget.h"

#include "core/Texts.h"
#include "core/stocks/Stocks.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/stocks/StockChart.h"
#include "widgets/stocks/StocksService.h"
#include "widgets/stocks/StocksSettings.h"

#include <QFontMetricsF>

#include <cmath>

namespace pelvane {

StocksWidget::StocksWidget(WidgetContext context, QWidget* parent)
    : StocksWidget(std::move(context), StocksService::shared(), parent)
{ }

StocksWidget::StocksWidget(WidgetContext context, StocksService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_guard(*this, service)
    , m_sight(*this, [this] {
        // Out of sight the figures stop where they are headed.
        if (!m_sight.isInSight())
            fill(false);
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The service is optional: without one the columns still stand and show placeholders. New
    // figures roll only while the tile is in sight.
    if (m_service)
        connect(m_service, &StocksService::quotesChanged, this, [this] { fill(m_sight.isInSight()); });
    // The class is final, so this virtual call from the constructor reaches the override below. It
    // needs m_guard, which is initialized by now.
    contextChanged();
}

// The charts keep an appearance of their own and are told separately, while the label colours are
// worked out anew by fill. An empty optional goes back to the desktop's appearance.
void StocksWidget::setAppearance(std::optional<SystemColors::Appearance> appearance)
{
    m_appearance = appearance;
    for (const Column& column : m_columns)
        if (column.chart)
            column.chart->setAppearance(appearance);
    fill(false);
}

SystemColors::Appearance StocksWidget::appearance() const
{
    return m_appearance.value_or(SystemColors::currentAppearance());
}

void StocksWidget::click()
{
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void StocksWidget::contextChanged()
{
    m_symbols = StocksSettings::displayed(context());
    m_guard.setSymbols(m_symbols);
    build();
}

void StocksWidget::build()
{
    // The old labels and charts are children of this widget and would stay visible under the new
    // ones if they were only dropped from the list. Pointers taken from columns() end here. In the
    // watchlist layouts chart is null, which delete accepts.
    for (const Column& column : m_columns) {
        delete column.name;
        delete column.price;
        delete column.move;
        delete column.chart;
    }
    m_columns.clear();
    const WidgetContext& c = context();
    const bool bottom = c.edge == DockEdge::bottom;
    const bool watchlist = c.style.id == u"watchlist";
    // Each edge other than the bottom counts as a side. A watchlist on a side thus stacks its
    // symbols in rows, and a single stock puts its chart under its lines instead of beside them.
    m_layout = watchlist ? (bottom ? Layout::watchlist : Layout::watchlistRows)
                         : (bottom ? Layout::stock : Layout::stockColumn);
    const qreal h = c.referenceHeight();
    QFont nameFont = c.captionFont();
    nameFont.setBold(true);
    // Digits of equal width keep a price from shifting sideways while its figures change.
    const QFont priceFont
        = SystemFont::monospacedDigits(m_layout == Layout::stock ? c.titleFont() : c.headlineFont());
    const QFont moveFont = SystemFont::monospacedDigits(c.captionFont());
    const Qt::Alignment alignment
        = m_layout == Layout::stock ? Qt::AlignLeading | Qt::AlignVCenter : Qt::AlignCenter;
    // The order name, price, move must match the label array in scaleFonts, which pairs the two by
    // index.
    m_fonts = {nameFont, priceFont, moveFont};
    // The price's font is recognized by its address, not its value, so callers must pass the
    // priceFont variable itself; a copy would lose the second line on a side Dock.
    const auto line = [&](const QFont& font) {
        auto* label = new ElidedLabel(QString(), this);
        label->setFont(font);
        // In a side Dock's narrow column a price that is words ("No data") breaks between them.
        if (&font == &priceFont && !bottom)
            label->setMaximumLines(sideLines);
        label->setMinimumScale(textMinimumScale);
        label->setAlignment(alignment);
        // Clicks have to pass through the labels to reach the tile.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child added to a parent that is already visible stays hidden until it is shown, as
        // happens on a rebuild.
        label->show();
        return label;
    };
    // With no symbols a single stock falls back to the first default one, while a watchlist stays
    // without columns and place then only sizes the card.
    QStringList shown = m_symbols;
    if (shown.isEmpty() && !watchlist)
        shown = Stocks::defaultSymbols().first(1);
    for (const QString& symbol : shown) {
        Column column {symbol, line(nameFont), line(priceFont), line(moveFont)};
        if (!watchlist) {
            column.chart = new StockChart(chartLineShare * h, this);
            column.chart->setAppearance(m_appearance);
            column.chart->show();
        }
        m_columns.append(column);
    }
    fill(false);
}

// Writes names, figures and colours into the standing columns. It must end in place, because new
// texts can change the labels' widths and their number of lines.
void StocksWidget::fill(bool animated)
{
    const SystemColors::Appearance look = appearance();
    const auto names = Stocks::parseNames(context().setting(QStringLiteral("names")));
    const StockPriceDisplay display
        = StockPriceDisplays::fromSetting(context().setting(QStringLiteral("priceDisplay")));
    for (const Column& column : m_columns) {
        // The check with contains matters: value() alone would give a default-made quote for an
        // unknown symbol, which could not be told from a real one.
        const std::optional<StockQuote> quote = m_service && m_service->quotes().contains(column.symbol)
            ? std::optional(m_service->quotes().value(column.symbol))
            : std::nullopt;
        // Names come from the settings as they were typed: shown as they are, never as markup.
        column.name->setText(names.value(column.symbol, column.symbol));
        column.name->setColor(SystemColors::label(look));
        if (quote) {
            column.price->setNumericText(StocksSettings::format(quote->price, *quote), quote->price);
            column.price->setColor(SystemColors::label(look));
        } else {
            const bool failed = m_service && m_service->failures().contains(column.symbol);
            column.price->setText(
                failed ? Text::localized("No data") : QString::fromLatin1(StocksSettings::placeholder));
            column.price->setColor(SystemColors::secondaryLabel(look));
        }
        // The change can be missing even when there is a quote. The rolling figure then counts as
        // 0, but tint still gets the empty optional and can tell it from a real 0.
        const std::optional<double> change = quote ? quote->change() : std::nullopt;
        column.move->setNumericText(
            quote ? StocksSettings::move(*quote, display) : QString::fromLatin1(StocksSettings::placeholder),
            change.value_or(0));
        column.move->setColor(StocksSettings::tint(change, look));
        // Only price and move are set as numeric text, so only they are brought to rest here.
        if (!animated) {
            for (ElidedLabel* label : {column.price, column.move})
                if (label->rolling())
                    label->rolling()->finish();
        }
        if (column.chart)
            column.chart->setQuote(quote);
    }
    place();
}

// Three lines have two gaps. The spacing may be negative and then pulls the lines together: at a
// reference height of 50 a share of -0.02 gives -1 a gap, 2 less in all. The sum must agree with
// placeColumn, since callers centre a column by it.
qreal StocksWidget::columnHeight(const Column& column, qreal spacing, qreal width) const
{
    qreal height = 2 * spacing;
    for (const ElidedLabel* label : {column.name, column.price, column.move})
        height += label->linesHeight(width);
    return height;
}

// Starts from m_fonts, not from the labels' present fonts, so that repeated calls do not compound:
// 0.9 and then 0.8 gives 80 %, not 72 %.
void StocksWidget::scaleFonts(qreal scale)
{
    for (const Column& column : m_columns) {
        const std::array<ElidedLabel*, 3> labels {column.name, column.price, column.move};
        for (std::size_t i = 0; i < labels.size(); ++i) {
            QFont font = m_fonts[i];
            if (scale != 1)
                font.setPointSizeF(font.pointSizeF() * scale);
            labels[i]->setFont(font);
        }
    }
}

// The widest of the three texts on one line decides: 41.2 becomes 42, and 43 with the spare pixel.
qreal StocksWidget::columnWidth(const Column& column) const
{
    qreal width = 0;
    for (const ElidedLabel* label : {column.name, column.price, column.move})
        width = std::max(width, QFontMetricsF(label->font()).horizontalAdvance(label->text()));
    // A pixel spare for the rounding of the frames to whole pixels.
    return std::ceil(width) + 1;
}

qreal StocksWidget::placeColumn(const Column& column, qreal left, qreal top, qreal width, qreal spacing)
{
    qreal y = top;
    for (ElidedLabel* label : {column.name, column.price, column.move}) {
        const qreal height = label->linesHeight(width);
        label->setGeometry(QRectF(left, y, std::max<qreal>(width, 0), height).toAlignedRect());
        y += height + spacing;
    }
    // The loop adds a gap after the last line too, which is taken off again. Lines of 14, 18 and
    // 12 with a spacing of 2 move y by 50 and give 48.
    return y - spacing - top;
}

void StocksWidget::place()
{
    m_card->setGeometry(rect());
    m_card->lower();
    if (m_columns.isEmpty())
        return;
    const WidgetContext& c = context();
    const qreal h = c.referenceHeight();
    QRectF inner = QRectF(rect()).marginsRemoved(c.padding());
    switch (m_layout) {
    case Layout::stock: {
        // This layout replaces the context's top and bottom padding with its own share, 3.5 at a
        // reference height of 50.
        inner.setTop(stockVerticalPaddingShare * h);
        inner.setBottom(height() - stockVerticalPaddingShare * h);
        const Column& column = m_columns.first();
        const qreal spacing = stockLabelSpacingShare * h;
        // The texts take their width first; the chart yields.
        const qreal labelWidth = std::min(columnWidth(column), inner.width());
        placeColumn(column, inner.left(), inner.center().y() - columnHeight(column, spacing, labelWidth) / 2,
            labelWidth, spacing);
        // At a reference height of 50 the gap is 9: of an inner width of 100, texts of 60 leave
        // the chart 31. Texts of 95 would leave -4, which is raised to 0 below.
        const qreal chartLeft = inner.left() + labelWidth + stockSpacingShare * h;
        const qreal chartHeight = std::min(stockChartHeightShare * h, inner.height());
        column.chart->setGeometry(QRectF(chartLeft, inner.center().y() - chartHeight / 2,
            std::max<qreal>(inner.right() - chartLeft, 0), chartHeight)
                                      .toAlignedRect());
        break;
    }
    case Layout::stockColumn: {
        const Column& column = m_columns.first();
        const qreal used = placeColumn(column, inner.left(), inner.top(), inner.width(), 0);
        const qreal chartTop = inner.top() + used + columnSpacingShare * h;
        column.chart->setGeometry(
            QRectF(inner.left(), chartTop, inner.width(), std::max<qreal>(inner.bottom() - chartTop, 0))
                .toAlignedRect());
        break;
    }
    case Layout::watchlist: {
        const qreal spacing = watchlistSpacingShare * h;
        const auto count = qreal(m_columns.size());
        // The gaps come off before the width is shared: 200 wide with three columns and gaps of 7
        // gives (200 - 14) / 3 = 62, with columns starting at 0, 69 and 138.
        const qreal width = (inner.width() - (count - 1) * spacing) / count;
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            const Column& column = m_columns[i];
            placeColumn(column, inner.left() + qreal(i) * (width + spacing),
                inner.center().y() - columnHeight(column, 0, width) / 2, width, 0);
        }
        break;
    }
    case Layout::watchlistRows: {
        const qreal spacing = rowsSpacingShare * h;
        const qreal labelSpacing = rowsLabelSpacingShare * h;
        const auto count = qreal(m_columns.size());
        const qreal rowHeight = (inner.height() - (count - 1) * spacing) / count;
        // Rows lower than their lines (a font that runs taller than the one they were made for)
        // shrink them alike, so that no row's line reaches into the next row.
        const auto tallest = [&] {
            qreal height = 0;
            for (const Column& column : m_columns)
                height = std::max(height, columnHeight(column, labelSpacing, inner.width()));
            return height;
        };
        // An earlier call may have left the fonts shrunk; without this reset they would never grow
        // back when the tile gets taller.
        scaleFonts(1);
        qreal scale = 1;
        // Line heights do not follow the font size exactly, so each step measures again, and the 1
        // % less helps to get under the limit. Lines of 40 in rows of 30 give 0.7425. Rows of 25
        // would give 0.62, which is raised to 0.7 and ends the loop even if the lines are still
        // too tall.
        for (int step = 0; step < 6 && tallest() > rowHeight && scale > textMinimumScale; ++step) {
            scale = std::max(textMinimumScale, scale * rowHeight / tallest() * 0.99);
            scaleFonts(scale);
        }
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            const Column& column = m_columns[i];
            const qreal rowTop = inner.top() + qreal(i) * (rowHeight + spacing);
            placeColumn(column, inner.left(),
                rowTop + rowHeight / 2 - columnHeight(column, labelSpacing, inner.width()) / 2, inner.width(),
                labelSpacing);
        }
        break;
    }
    }
}

void StocksWidget::resizeEvent(QResizeEvent* event)
{
    TappableWidget::resizeEvent(event);
    place();
}

} // namespace pelvane
