/*
 * Shows a weather tile from the item's context and the forecast the service holds for the item's
 * place. A change of either ends in refresh(), which reduces the state to a Shape, has build()
 * make new child widgets only when that Shape differs from the last, and then fills in texts,
 * symbols and the sky colour. paintEvent() draws the sky alone; everything else is a child widget
 * inside the card. The attachment is told of showing, hiding and changes of place.
 */
#include "widgets/weather/WeatherWidget.h"

#include "core/Texts.h"
#include "core/time/Calendar.h"
#include "core/weather/Weather.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/PlainText.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/weather/WeatherService.h"
#include "widgets/weather/WeatherSettings.h"
#include "widgets/weather/WeatherSymbolColor.h"

#include <QBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

namespace pelvane {

namespace {

// Wraps a layout in a widget that leaves the mouse to the tile below, where click() answers it.
// The margins are cleared because resizeEvent() already takes the padding off, and the style's own
// would add to it.
QWidget* box(QBoxLayout* layout)
{
    auto* widget = new QWidget;
    layout->setContentsMargins(0, 0, 0, 0);
    widget->setLayout(layout);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

// In `color` of the appearance at each repaint, so that it follows a switch between light and dark.
ElidedLabel* text(
    const QFont& font, Qt::Alignment alignment, QColor (*color)(SystemColors::Appearance) = nullptr)
{
    auto* label = new ElidedLabel;
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setMinimumScale(WeatherWidget::textMinimumScale);
    if (color)
        label->setColor(color);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

WeatherWidget::WeatherWidget(WidgetContext context, QWidget* parent)
    : WeatherWidget(std::move(context), WeatherService::shared(), parent)
{ }

// The attachment gets a closure rather than a place, so it reads the settings as they are when it
// asks. A null service is provided for: forecast() then finds nothing and the tile stays on its
// cloud.
WeatherWidget::WeatherWidget(WidgetContext context, WeatherService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_attachment(service, [this] { return location(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_service) {
        // The service reports every place it updates. The key is compared with the place of this
        // moment, so a late answer for a former place is passed over.
        connect(m_service, &WeatherService::updated, this, [this](const QString& key) {
            if (key == location().key())
                refresh();
        });
    }
    refresh();
}

WeatherWidget::~WeatherWidget() = default;

// Codes without a case of their own take the default: 61 gives the same muted blue by day and
// night. Code 1 turns from bright to dark blue at night, while 3 stays grey.
QColor WeatherWidget::skyTint(int code, bool isDay)
{
    switch (code) {
    case 0:
    case 1:
    case 2:
        return isDay ? QColor::fromRgbF(0.24f, 0.56f, 0.96f) : QColor::fromRgbF(0.22f, 0.24f, 0.56f);
    case 3:
    case 45:
    case 48:
        return QColor::fromRgbF(0.55f, 0.55f, 0.55f);
    case 71:
    case 73:
    case 75:
    case 77:
    case 85:
    case 86:
        return QColor::fromRgbF(0.6f, 0.78f, 0.96f);
    case 95:
    case 96:
    case 99:
        return QColor::fromRgbF(0.38f, 0.32f, 0.52f);
    default:
        return QColor::fromRgbF(0.3f, 0.42f, 0.62f);
    }
}

QString WeatherWidget::weekdayName(const WeatherForecast::Day& day, const QLocale& locale)
{
    const auto weekday = day.weekday();
    if (!weekday)
        return {};
    Calendar calendar;
    calendar.locale = locale;
    return calendar.shortWeekdaySymbol(*weekday);
}

// Parsed from the settings at each call and kept nowhere, so there is no copy to fall out of step
// with the context.
WeatherLocation WeatherWidget::location() const
{
    return WeatherLocation::fromSettings(context().item.settings);
}

// Empty both without a service and when the service has nothing for this key. The QPointer makes a
// service destroyed before the tile read as none.
std::optional<WeatherForecast> WeatherWidget::forecast() const
{
    return m_service ? m_service->forecast(location().key()) : std::nullopt;
}

bool WeatherWidget::showsForecastStyle() const
{
    return context().style.id == u"forecast";
}

void WeatherWidget::click()
{
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void WeatherWidget::contextChanged()
{
    // First the tile shows what is already known of the new place, then the attachment learns that
    // the place may be another.
    refresh();
    m_attachment.placeMayHaveChanged();
}

void WeatherWidget::showEvent(QShowEvent* event)
{
    TappableWidget::showEvent(event);
    // The attachment decides which showings count; the position is looked at again for those
    // alone.
    if (m_attachment.shown(*event))
        WeatherSettings::refreshCurrentLocation(context());
}

void WeatherWidget::hideEvent(QHideEvent* event)
{
    TappableWidget::hideEvent(event);
    m_attachment.hidden(*event);
}

// Replaces the content for *m_shape, which refresh() must have set just before. Symbols start as
// clouds and texts empty; refresh() fills them right after, in the same call.
void WeatherWidget::build()
{
    delete m_content;
    // The pointers into the old content are cleared along with it, or refresh() would write to
    // deleted widgets.
    m_content = nullptr;
    m_readout = nullptr;
    m_symbol = nullptr;
    m_dayNames.clear();
    m_dayHighs.clear();
    m_daySymbols.clear();
    const WidgetContext& c = context();
    const qreal r = c.referenceHeight();
    const Shape shape = *m_shape;
    m_readout = new WidgetReadout(c, QString(), QString(), Qt::AlignLeading);
    m_readout->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a forecast there are no days to lay out, so the forecast style gets the glyph stack
    // too. refresh() relies on that: m_symbol is set whenever no forecast is shown, and null only
    // in the day layouts.
    if (!shape.hasForecast || !shape.forecastStyle) {
        m_symbol = new SymbolView(QStringLiteral("cloud"), glyphShare * r);
        m_symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* stack = new GlyphStack(c, m_symbol, m_readout);
        stack->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_content = stack;
    } else {
        const QFont caption = c.captionFont();
        // Digits of equal width keep the highs aligned from day to day.
        QFont high = SystemFont::monospacedDigits(caption);
        high.setWeight(QFont::DemiBold);
        if (isHorizontal(c.edge)) {
            auto* row = new QHBoxLayout;
            row->setSpacing(qRound(bottomForecastSpacingShare * r));
            // The cap leaves the rest of the row to the day columns, which have the stretch: at a
            // reference height of 60 the readout gets at most 66 pixels.
            m_readout->setMaximumWidth(qRound(readoutWidthShare * r));
            row->addWidget(m_readout, 0, Qt::AlignVCenter);
            auto* columns = new QHBoxLayout;
            columns->setSpacing(qRound(columnSpacingShare * r));
            for (int i = 0; i < shape.days; ++i) {
                auto* column = new QVBoxLayout;
                column->setSpacing(qRound(columnLineSpacingShare * r));
                auto* name = text(caption, Qt::AlignHCenter, &SystemColors::secondaryLabel);
                auto* glyph = new SymbolView(QStringLiteral("cloud"), columnGlyphShare * r);
                auto* value = text(high, Qt::AlignHCenter);
                column->addWidget(name);
                column->addWidget(glyph, 0, Qt::AlignHCenter);
                column->addWidget(value);
                columns->addLayout(column, 1);
                // The three lists grow together, so one index means the same day in each of them.
                m_dayNames << name;
                m_daySymbols << glyph;
                m_dayHighs << value;
            }
            row->addLayout(columns, 1);
            m_content = box(row);
        } else {
            auto* stack = new QVBoxLayout;
            stack->setSpacing(qRound(forecastSpacingShare * r));
            stack->addWidget(m_readout);
            auto* rows = new QVBoxLayout;
            rows->setSpacing(qRound(rowSpacingShare * r));
            for (int i = 0; i < shape.days; ++i) {
                auto* line = new QHBoxLayout;
                line->setSpacing(qRound(rowGapShare * r));
                auto* name = text(caption, Qt::AlignLeading, &SystemColors::secondaryLabel);
                auto* glyph = new SymbolView(QStringLiteral("cloud"), rowGlyphShare * r);
                auto* value = text(high, Qt::AlignTrailing);
                // Equal stretch on both sides of the glyph keeps the symbols in one column,
                // however long the names are.
                line->addWidget(name, 1);
                line->addWidget(glyph);
                line->addWidget(value, 1);
                rows->addLayout(line);
                m_dayNames << name;
                m_daySymbols << glyph;
                m_dayHighs << value;
            }
            stack->addLayout(rows);
            stack->addStretch();
            m_content = box(stack);
        }
    }
    for (SymbolView* glyph : m_daySymbols)
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_content->setParent(m_card);
    // Qt hides a widget when it is given a new parent, so it has to be shown by hand.
    m_content->show();
    // A rebuild brings no resize event of its own. The handler does not look at its argument, so
    // null will do.
    resizeEvent(nullptr);
}

void WeatherWidget::refresh()
{
    const WidgetContext& c = context();
    const WeatherLocation place = location();
    const auto shown = forecast();
    const TemperatureUnit unit = temperatureUnit(c.setting(QStringLiteral("unit")));
    // first() must not be asked for more than there is: of seven days three are taken, of two
    // both.
    const QList<WeatherForecast::Day> upcoming = shown
        ? shown->upcoming().first(std::min<qsizetype>(shown->upcoming().size(), shownDays))
        : QList<WeatherForecast::Day> {};
    const Shape shape {
        shown.has_value(), showsForecastStyle(), c.edge, int(upcoming.size()), c.referenceHeight()};
    // Empty before the first call, so the constructor's refresh() always builds and m_readout is
    // set from then on. Sizes are worked out in build() alone, which is why the edge and the
    // reference height are part of the shape.
    if (m_shape != shape) {
        m_shape = shape;
        build();
    } else if (auto* stack = qobject_cast<GlyphStack*>(m_content)) {
        // A kept stack still needs the new context. The day layouts are plain widgets, for which
        // the cast gives null.
        stack->setContext(c);
    }
    m_readout->setContext(c);

    if (!shown) {
        const bool failed = m_service && m_service->hasFailed(place.key());
        // With no sky colour paintEvent() draws nothing.
        m_sky.reset();
        m_symbol->setSymbol(QString::fromLatin1(failed ? "icloud.slash" : "cloud"));
        m_symbol->setColor(std::nullopt);
        m_readout->setTitle(QStringLiteral("--°"));
        m_readout->setCaption(failed ? Text::localized("No data") : place.place);
        setToolTip(plainToolTip(place.place));
        update();
        return;
    }
    m_sky = skyTint(shown->code, shown->isDay);
    m_readout->setNumericTitle(format(unit, shown->temperature), convert(unit, shown->temperature));
    if (m_symbol) {
        const QString symbol = Weather::symbolName(shown->code, shown->isDay);
        m_symbol->setSymbol(symbol);
        m_symbol->setColor(weatherSymbolColor(symbol));
    }
    m_readout->setCaption(c.style.id == u"conditions" && !shape.forecastStyle
            ? Weather::conditionName(shown->code)
            : place.place);
    // Outside the day layouts the lists are empty and nothing runs. Inside them both sizes agree,
    // as the number of days is part of the shape.
    for (qsizetype i = 0; i < m_dayNames.size() && i < upcoming.size(); ++i) {
        const WeatherForecast::Day& day = upcoming[i];
        // A forecast day stands for the whole day, so it takes the daytime symbol even at night.
        const QString symbol = Weather::symbolName(day.code, true);
        m_dayNames[i]->setText(weekdayName(day));
        m_daySymbols[i]->setSymbol(symbol);
        m_daySymbols[i]->setColor(weatherSymbolColor(symbol));
        m_dayHighs[i]->setNumericText(format(unit, day.high), convert(unit, day.high));
    }
    setToolTip(plainToolTip(place.place + QStringLiteral(": ") + Weather::conditionName(shown->code)));
    update();
}

void WeatherWidget::paintEvent(QPaintEvent*)
{
    if (!m_sky)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // In proportion to the tile: a reference height of 60 gives a radius of 14.4.
    const qreal radius = skyCornerShare * context().referenceHeight();
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, SystemColors::withOpacity(*m_sky, skyTopOpacity));
    gradient.setColorAt(1, SystemColors::withOpacity(*m_sky, skyBottomOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(area, radius, radius);
}

void WeatherWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    if (m_content)
        m_content->setGeometry(QRectF(rect()).marginsRemoved(context().padding()).toRect());
}

} // namespace pelvane
