/*
 * Builds the weather popout once and then refills it from the service's stored forecast. The
 * constructor lays out every part, and refresh() decides which of them show: the readings, or a
 * placeholder while there is no forecast. refresh() runs at construction, when the context changes
 * and when the service reports this place's key, and it only reads. Fetching is left to the
 * attachment, which hears of show, hide and context changes. Hour columns and day rows are kept
 * between refreshes and rebuilt only when their number changes.
 */
#include "widgets/weather/WeatherPopout.h"

#include "core/Texts.h"
#include "core/weather/Weather.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/weather/TemperatureRange.h"
#include "widgets/weather/WeatherLocationWindow.h"
#include "widgets/weather/WeatherMenu.h"
#include "widgets/weather/WeatherService.h"
#include "widgets/weather/WeatherSettings.h"
#include "widgets/weather/WeatherSymbolColor.h"
#include "widgets/weather/WeatherWidget.h"

#include <QBoxLayout>

#include <algorithm>

namespace pelvane {

namespace {

QFont precipitationFont()
{
    return SystemFont::ofSize(WeatherPopout::precipitationSize, QFont::DemiBold);
}

// In `color` of the appearance at each repaint, so that it follows a switch between light and dark;
// in the primary label colour without one.
ElidedLabel* text(
    const QFont& font, Qt::Alignment alignment, QColor (*color)(SystemColors::Appearance) = nullptr)
{
    // Made without a parent; the layout it is added to gives it one once that layout belongs to a
    // widget.
    auto* label = new ElidedLabel;
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (color)
        label->setColor(color);
    return label;
}

// The precipitation's blue, the same in light and dark.
ElidedLabel* precipitationText(Qt::Alignment alignment)
{
    ElidedLabel* label = text(precipitationFont(), alignment);
    label->setColor(SystemColors::meterBlue());
    return label;
}

void showSymbol(SymbolView& view, const QString& symbol)
{
    // Symbol and colour are set together, since the colour is derived from the symbol's name and
    // would otherwise stay that of the previous one.
    view.setSymbol(symbol);
    view.setColor(weatherSymbolColor(symbol));
}

// Deletes the widgets a box holds.
void empty(QBoxLayout& layout)
{
    // takeAt() hands over the item but not its widget, so both are deleted. The widgets go at
    // once, together with their children, so pointers kept to those labels and glyphs must be
    // dropped by the caller. Only widgets are added to the boxes passed here; those inside a
    // nested layout would be left behind.
    while (QLayoutItem* item = layout.takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

WeatherPopout::WeatherPopout(WidgetContext context, QWidget* parent)
    : WeatherPopout(std::move(context), WeatherService::shared(), parent)
{ }

// The parameter `context` is moved into the base class, so the button callbacks ask
// this->context() instead, which also gives them the context as it is at the click. Members are
// built in the order the header declares them: m_hours and m_days must come before the layouts and
// sections that take them. `service` may be null; the popout then stays at its placeholder.
WeatherPopout::WeatherPopout(WidgetContext context, WeatherService* service, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_glyph(new SymbolView(Weather::symbolName(3, true), headerGlyphSize))
    , m_place(text(PopoutStyle::title(), Qt::AlignLeading))
    , m_follow(new SymbolView(QStringLiteral("location.fill"), followGlyphSize))
    , m_summary(text(PopoutStyle::caption(), Qt::AlignLeading, &SystemColors::secondaryLabel))
    , m_temperature(text(PopoutStyle::readout(), Qt::AlignTrailing))
    , m_hours(new QWidget)
    , m_hourLayout(new QHBoxLayout(m_hours))
    , m_days(new QWidget)
    , m_dayLayout(new QVBoxLayout(m_days))
    , m_hoursSection(new PopoutSection(Text::localized("Next 12 Hours"), m_hours))
    , m_daysSection(new PopoutSection(Text::localized("7-Day Forecast"), m_days))
    , m_placeholder(text(PopoutStyle::body(), Qt::AlignLeading, &SystemColors::secondaryLabel))
    , m_change(new PopoutButton(Text::localized("Change Location…"), std::nullopt, true,
          [this] { WeatherLocationWindow::showSoon(this->context()); }))
    , m_open(new PopoutButton(Text::localized("Open Weather"), QStringLiteral("arrow.up.forward.app"), true,
          [this] { WeatherMenu::openWeather(this->context()); }))
    , m_attachment(service, [this] { return location(); })
{
    // A fixed width wider than the glyph keeps the texts in place whichever symbol shows: they
    // start 40 + 12 = 52 from the header's leading edge.
    m_glyph->setFixedWidth(headerGlyphWidth);
    auto* placeRow = new QHBoxLayout;
    placeRow->setSpacing(placeSpacing);
    placeRow->addWidget(m_place);
    placeRow->addWidget(m_follow);
    // Takes up the spare width, so that the position glyph stays right behind the name.
    placeRow->addStretch();
    auto* lines = new QVBoxLayout;
    lines->setSpacing(headerLineSpacing);
    lines->addLayout(placeRow);
    lines->addWidget(m_summary);
    // The gap before the temperature is the least the place leaves, not that plus the row's
    // spacing: a long place takes the whole row before it is cut.
    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    header->addWidget(m_glyph);
    header->addSpacing(headerSpacing);
    header->addLayout(lines, 1);
    header->addSpacing(minimumGap);
    header->addWidget(m_temperature);

    m_hourLayout->setContentsMargins(0, 0, 0, 0);
    m_hourLayout->setSpacing(0);
    m_dayLayout->setContentsMargins(0, 0, 0, 0);
    m_dayLayout->setSpacing(dayRowSpacing);

    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(PopoutContainer::spacing);
    // The header's nested layouts have no widget of their own; adding them to the layout of
    // `content` gives their labels and glyphs a parent.
    rows->addLayout(header);
    rows->addWidget(m_hoursSection);
    rows->addWidget(m_daysSection);
    rows->addWidget(m_placeholder);
    rows->addWidget(new PopoutFooter({m_change, PopoutFooter::flexibleSpace(), m_open}));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopoutContainer(PopoutContainer::standardWidth, content));

    if (m_service) {
        // The service announces every place it fetches, so other keys are passed over. The key is
        // worked out at each signal, because the item's place can change while the popout lives.
        connect(m_service, &WeatherService::updated, this, [this](const QString& key) {
            if (key == location().key())
                refresh();
        });
    }
    // The service may already hold a forecast from an earlier view, and then no signal need come
    // before it can be shown.
    refresh();
}

QString WeatherPopout::summary(const WeatherForecast& forecast, TemperatureUnit unit)
{
    const QString condition = Weather::conditionName(forecast.code);
    const auto today = forecast.today();
    if (!today)
        return condition;
    return Text::localized(
        "%@ · H %@ L %@", {condition, format(unit, today->high), format(unit, today->low)});
}

QString WeatherPopout::precipitation(std::optional<int> percent)
{
    // 20 gives "20%"; 19 and a missing figure both give the blank.
    if (percent && *percent >= shownPrecipitationFrom)
        return QString::number(*percent) + u'%';
    return QStringLiteral(" ");
}

QList<WeatherForecast::Hour> WeatherPopout::shownHours(const WeatherForecast& forecast)
{
    // Places in the decoded list, not clock hours: an hour the decoder dropped shifts the later ones.
    QList<WeatherForecast::Hour> shown;
    // Twelve hours give places 0, 2, 4, 6, 8 and 10, so six columns; an empty list gives none.
    for (qsizetype i = 0; i < forecast.hours.size(); i += 2)
        shown.append(forecast.hours[i]);
    return shown;
}

WeatherLocation WeatherPopout::location() const
{
    // Read from the settings at each call and not cached, so refresh(), the signal filter and the
    // attachment agree on the place after a change.
    return WeatherLocation::fromSettings(context().item.settings);
}

void WeatherPopout::contextChanged()
{
    // Shows what is already stored for the new place, or the placeholder, before the attachment
    // looks at the place. A changed unit is also handled by this alone, since stored forecasts are
    // converted when they are shown.
    refresh();
    m_attachment.placeMayHaveChanged();
}

void WeatherPopout::showEvent(QShowEvent* event)
{
    // Offered only where there is a Weather application to open.
    m_open->setVisible(WeatherMenu::canOpenWeather(context()));
    PopoutView::showEvent(event);
    m_attachment.shown(*event);
}

void WeatherPopout::hideEvent(QHideEvent* event)
{
    PopoutView::hideEvent(event);
    m_attachment.hidden(*event);
}

void WeatherPopout::refresh()
{
    const WeatherLocation place = location();
    // A copy, so the values shown below stay the same throughout this pass.
    const std::optional<WeatherForecast> shown = m_service ? m_service->forecast(place.key()) : std::nullopt;
    const TemperatureUnit unit = temperatureUnit(context().setting(QStringLiteral("unit")));

    // Place names are shown as they are, never as markup.
    m_place->setText(place.place);
    m_follow->setVisible(WeatherSettings::usesCurrentLocation(context()));
    m_summary->setVisible(shown.has_value());
    m_temperature->setVisible(shown.has_value());
    // The hours have a check of their own, as a forecast may come without any; the section would
    // otherwise be a bare title.
    m_hoursSection->setVisible(shown && !shown->hours.isEmpty());
    m_daysSection->setVisible(shown.has_value());
    m_placeholder->setVisible(!shown);
    // The old columns and rows stay as they are, hidden with their sections, and are filled again
    // by the next forecast.
    if (!shown) {
        showSymbol(*m_glyph, Weather::symbolName(3, true));
        // A failure is asked about only without a forecast: after a failed refresh the older
        // readings stay up and no "No data" appears.
        const bool failed = m_service && m_service->hasFailed(place.key());
        m_placeholder->setText(failed ? Text::localized("No data") : Text::localized("Loading…"));
        return;
    }
    showSymbol(*m_glyph, Weather::symbolName(shown->code, shown->isDay));
    m_summary->setText(summary(*shown, unit));
    m_temperature->setNumericText(format(unit, shown->temperature), convert(unit, shown->temperature));
    showHours(*shown, unit);
    showDays(*shown, unit);
}

void WeatherPopout::showHours(const WeatherForecast& forecast, TemperatureUnit unit)
{
    const QList<WeatherForecast::Hour> hours = shownHours(forecast);
    // Rebuilt only when the number of columns differs; otherwise the same labels just get new
    // texts. empty() deletes the labels that m_hourColumns points to, so the list is cleared with
    // it, and afterwards its places match those of `hours`.
    if (m_hourColumns.size() != hours.size()) {
        empty(*m_hourLayout);
        m_hourColumns.clear();
        const QFont temperature = SystemFont::monospacedDigits(PopoutStyle::bodyStrong());
        for (qsizetype i = 0; i < hours.size(); ++i) {
            auto* column = new QWidget;
            auto* lines = new QVBoxLayout(column);
            lines->setContentsMargins(0, 0, 0, 0);
            lines->setSpacing(hourLineSpacing);
            const HourColumn parts {
                text(PopoutStyle::caption(), Qt::AlignHCenter, &SystemColors::secondaryLabel),
                new SymbolView(QString(), hourGlyphSize),
                text(temperature, Qt::AlignHCenter),
                precipitationText(Qt::AlignHCenter),
            };
            parts.glyph->setFixedHeight(hourGlyphHeight);
            lines->addWidget(parts.label);
            lines->addWidget(parts.glyph, 0, Qt::AlignHCenter);
            lines->addWidget(parts.temperature);
            lines->addWidget(parts.precipitation);
            // Equal stretch lets the columns share the width alike, however many there are.
            m_hourLayout->addWidget(column, 1);
            m_hourColumns.append(parts);
        }
    }
    for (qsizetype i = 0; i < hours.size(); ++i) {
        const WeatherForecast::Hour& hour = hours[i];
        const HourColumn& column = m_hourColumns[i];
        const std::optional<int> clock = hour.hour();
        // The first column is "Now" whatever its time. Later ones show two digits, so 9 becomes
        // "09", and stay blank when the hour has no readable time.
        column.label->setText(i == 0 ? Text::localized("Now")
                : clock              ? QStringLiteral("%1").arg(*clock, 2, 10, QLatin1Char('0'))
                                     : QString());
        showSymbol(*column.glyph, Weather::symbolName(hour.code, hour.isDay));
        column.temperature->setNumericText(format(unit, hour.temperature), convert(unit, hour.temperature));
        column.precipitation->setText(precipitation(hour.precipitation));
    }
}

void WeatherPopout::showDays(const WeatherForecast& forecast, TemperatureUnit unit)
{
    const QList<WeatherForecast::Day>& days = forecast.days;
    // The same rule as for the hours: m_dayRows and the box are emptied together, so that row i
    // always belongs to day i.
    if (m_dayRows.size() != days.size()) {
        empty(*m_dayLayout);
        m_dayRows.clear();
        const QFont body = SystemFont::monospacedDigits(PopoutStyle::body());
        for (qsizetype i = 0; i < days.size(); ++i) {
            auto* row = new QWidget;
            auto* parts = new QHBoxLayout(row);
            parts->setContentsMargins(0, 0, 0, 0);
            parts->setSpacing(dayColumnSpacing);
            const DayRow shown {
                text(body, Qt::AlignLeading),
                new SymbolView(QString(), dayGlyphSize),
                precipitationText(Qt::AlignLeading),
                text(body, Qt::AlignTrailing, &SystemColors::secondaryLabel),
                new TemperatureRange(0, 0, 0, 1),
                text(body, Qt::AlignTrailing),
            };
            // Each row is a layout of its own, so only fixed widths line the columns up from row
            // to row. They take 44 + 22 + 30 + 34 + 34 = 164 and the five gaps 40; the range bar
            // stretches over what is left.
            shown.name->setFixedWidth(dayLabelWidth);
            shown.glyph->setFixedWidth(dayGlyphWidth);
            shown.precipitation->setFixedWidth(precipitationWidth);
            shown.low->setFixedWidth(temperatureWidth);
            shown.high->setFixedWidth(temperatureWidth);
            parts->addWidget(shown.name);
            parts->addWidget(shown.glyph);
            parts->addWidget(shown.precipitation);
            parts->addWidget(shown.low);
            parts->addWidget(shown.range, 1);
            parts->addWidget(shown.high);
            m_dayLayout->addWidget(row);
            m_dayRows.append(shown);
        }
    }
    double lowest = 0;
    double highest = 1;
    // min_element and max_element return the end for an empty list, which must not be
    // dereferenced. The starting values 0 and 1 are then left alone, and no row reads them.
    if (!days.isEmpty()) {
        const auto byLow = [](const auto& a, const auto& b) { return a.low < b.low; };
        const auto byHigh = [](const auto& a, const auto& b) { return a.high < b.high; };
        lowest = std::min_element(days.begin(), days.end(), byLow)->low;
        highest = std::max_element(days.begin(), days.end(), byHigh)->high;
    }
    for (qsizetype i = 0; i < days.size(); ++i) {
        const WeatherForecast::Day& day = days[i];
        const DayRow& row = m_dayRows[i];
        row.name->setText(i == 0 ? Text::localized("Today") : WeatherWidget::weekdayName(day));
        // A day row stands for the whole day and takes the daytime symbol, unlike the hours, which
        // each carry their own isDay.
        showSymbol(*row.glyph, Weather::symbolName(day.code, true));
        row.precipitation->setText(precipitation(day.precipitation));
        row.low->setNumericText(format(unit, day.low), convert(unit, day.low));
        // All rows share one scale. With days of 12 to 21, 9 to 18 and 14 to 24, the first row
        // gets 12, 21 within 9, 24. The figures are the forecast's own, unconverted, so the bars
        // are the same in either unit.
        row.range->setRange(day.low, day.high, lowest, highest);
        row.high->setNumericText(format(unit, day.high), convert(unit, day.high));
    }
}

} // namespace pelvane
