/*
 * Builds one clickable watchlist row: names at the left, a small chart in the middle, the price
 * over a tinted badge at the right. refresh() fills them from the service and the item's settings;
 * it runs at the end of construction, when quotes change and after setContext(). The labels let
 * mouse events through, so the row itself handles presses and releases and runs the action, while
 * a hover tracker switches the highlight that paintEvent() draws.
 */
#include "widgets/stocks/StockListRow.h"

#include "core/Texts.h"
#include "core/stocks/Stocks.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/HoverTracker.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/stocks/StockChart.h"
#include "widgets/stocks/StocksService.h"
#include "widgets/stocks/StocksSettings.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace pelvane {

namespace {

// The move on a capsule of its tint, in white.
class Badge final : public QWidget {
public:
    // Adding the label to the layout makes the badge its parent, which is how the row reaches the
    // capsule later, through m_badge->parentWidget(). The tint is borrowed, not copied, and must
    // stay valid for as long as the badge paints.
    Badge(ElidedLabel* text, const QColor* tint)
        : m_text(text)
        , m_tint(tint)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 1, 6, 1);
        layout->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(*m_tint);
        // A radius of half the height rounds the ends into half circles.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }

private:
    ElidedLabel* m_text;
    const QColor* m_tint;
};

} // namespace

StockListRow::StockListRow(WidgetContext context, QString symbol, StocksService* service,
    std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_symbol(std::move(symbol))
    , m_service(service)
    , m_action(std::move(action))
    , m_name(new ElidedLabel)
    , m_subtitle(new ElidedLabel)
    , m_chart(new StockChart(chartLineWidth))
    , m_price(new ElidedLabel)
    , m_badge(new ElidedLabel)
{
    QFont strong = PopoutStyle::bodyStrong();
    strong.setBold(true);
    m_name->setFont(strong);
    m_subtitle->setFont(PopoutStyle::caption());
    m_subtitle->setColor(&SystemColors::secondaryLabel);
    m_price->setFont(SystemFont::monospacedDigits(PopoutStyle::bodyStrong()));
    m_price->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_badge->setFont(SystemFont::monospacedDigits(SystemFont::ofSize(badgeFontSize, QFont::DemiBold)));
    m_badge->setColor(Qt::white);
    m_badge->setAlignment(Qt::AlignCenter);
    m_chart->setFixedHeight(chartHeight);
    // Makes the row the direct target of presses over the text. The containers get the same
    // attribute below, which for prices also covers the badge inside it.
    for (QWidget* part : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_subtitle),
             static_cast<QWidget*>(m_price), static_cast<QWidget*>(m_badge)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* names = new QWidget;
    names->setFixedWidth(nameWidth);
    auto* namesLayout = new QVBoxLayout(names);
    namesLayout->setContentsMargins(0, 0, 0, 0);
    namesLayout->setSpacing(1);
    namesLayout->addWidget(m_name);
    namesLayout->addWidget(m_subtitle);
    auto* prices = new QWidget;
    prices->setMinimumWidth(priceMinimumWidth);
    auto* pricesLayout = new QVBoxLayout(prices);
    pricesLayout->setContentsMargins(0, 0, 0, 0);
    pricesLayout->setSpacing(2);
    pricesLayout->addWidget(m_price);
    // The badge gets the address of m_badgeTint, so refresh() can change the colour without a
    // setter.
    pricesLayout->addWidget(new Badge(m_badge, &m_badgeTint), 0, Qt::AlignTrailing);
    for (QWidget* part : {names, prices})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, verticalPadding, horizontalPadding, verticalPadding);
    layout->setSpacing(spacing);
    layout->addWidget(names);
    layout->addWidget(m_chart, 1, Qt::AlignVCenter);
    layout->addWidget(prices);
    // The flag alone changes nothing on screen; update() brings on the paint that draws or drops
    // the highlight.
    new HoverTracker(this, [this](bool inside) {
        m_hovered = inside;
        update();
    });
    if (m_service)
        connect(m_service, &StocksService::quotesChanged, this, &StockListRow::refresh);
    refresh();
}

void StockListRow::setContext(WidgetContext context)
{
    m_context = std::move(context);
    refresh();
}

void StockListRow::refresh()
{
    // Asking contains() first keeps a symbol without a quote apart from a default-made quote,
    // which value() alone would return for it.
    const std::optional<StockQuote> quote = m_service && m_service->quotes().contains(m_symbol)
        ? std::optional(m_service->quotes().value(m_symbol))
        : std::nullopt;
    // Every name is shown as plain text.
    m_name->setText(Stocks::parseNames(m_context.setting(QStringLiteral("names"))).value(m_symbol, m_symbol));
    // Falls back from the quote's name to its currency, then to a single space.
    m_subtitle->setText(quote && quote->name ? *quote->name
            : quote && quote->currency       ? *quote->currency
                                             : QStringLiteral(" "));
    m_chart->setQuote(quote);
    if (quote) {
        m_price->setNumericText(StocksSettings::format(quote->price, *quote), quote->price);
    } else {
        // A failure is looked up only without a quote, so a quote already held stays on show when
        // a later request fails. Until either arrives the placeholder stands in.
        const bool failed = m_service && m_service->failures().contains(m_symbol);
        m_price->setText(
            failed ? Text::localized("No data") : QString::fromLatin1(StocksSettings::placeholder));
    }
    const StockPriceDisplay display
        = StockPriceDisplays::fromSetting(m_context.setting(QStringLiteral("priceDisplay")));
    // Hides the whole capsule, not just its text, when the setting asks for the price alone. Text
    // and tint are still kept up to date below.
    m_badge->parentWidget()->setVisible(display != StockPriceDisplay::price);
    m_badge->setText(
        quote ? StocksSettings::move(*quote, display) : QString::fromLatin1(StocksSettings::placeholder));
    m_badgeTint = StocksSettings::tint(quote ? quote->change() : std::nullopt);
    // The badge reads the tint through a pointer and isn't told of changes; without this it could
    // keep the old colour when the text stays the same.
    m_badge->parentWidget()->update();
}

QString StockListRow::nameText() const
{
    return m_name->text();
}
QString StockListRow::subtitleText() const
{
    return m_subtitle->text();
}
QString StockListRow::priceText() const
{
    return m_price->text();
}
std::optional<QString> StockListRow::badgeText() const
{
    // isHidden() tells whether the badge itself was hidden, so the answer also holds while the row
    // isn't on screen yet, when isVisible() would be false.
    if (m_badge->parentWidget()->isHidden())
        return std::nullopt;
    return m_badge->text();
}

void StockListRow::paintEvent(QPaintEvent*)
{
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColors::withOpacity(SystemColors::primary(), highlightOpacity));
    painter.drawRoundedRect(QRectF(rect()), highlightRadius, highlightRadius);
}

void StockListRow::mousePressEvent(QMouseEvent* event)
{
    // Accepting the left press makes Qt send the matching release here. Other buttons are ignored
    // and go on to the parent.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void StockListRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the row cancels the click, and an empty action is skipped rather than
    // called.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
        m_action();
}

void StockListRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

} // namespace pelvane
