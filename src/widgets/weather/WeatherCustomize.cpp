/*
 * Builds the weather item's settings panel and joins its controls to the search and to the stored
 * settings. Typed text goes to the search, whose change signal refills a fixed set of result rows;
 * a click or Return picks one, which writes the place and empties the search. The switch and the
 * unit control read the item afresh from the model and write each choice straight back. Without a
 * model there is no search object, so code outside its signal handler checks for one first.
 */
#include "widgets/weather/WeatherCustomize.h"

#include "core/Texts.h"
#include "core/weather/TemperatureUnit.h"
#include "core/weather/WeatherLocation.h"
#include "model/DockModel.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/kit/ActivityIndicator.h"
#include "widgets/kit/CustomizeRow.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/PopoutListButton.h"
#include "widgets/kit/PopoutSegments.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/TextFieldDrops.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/weather/PlaceSearch.h"
#include "widgets/weather/WeatherLocationWindow.h"
#include "widgets/weather/WeatherService.h"
#include "widgets/weather/WeatherSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelvane {

namespace {

QString footerText(const WidgetContext& context)
{
    return Text::localized("Current: %@", {WeatherLocation::fromSettings(context.item.settings).place});
}

} // namespace

WeatherCustomize::WeatherCustomize(WidgetContext context, QWidget* parent)
    : WeatherCustomize(std::move(context), WeatherService::shared(), parent)
{ }

// The parameter is moved into the base before the members are set up, so everything after that
// reads this->context() instead.
WeatherCustomize::WeatherCustomize(WidgetContext context, WeatherService* service, QWidget* parent)
    : CustomizeView(std::move(context), parent)
    , m_field(new QLineEdit)
    , m_spinner(new ActivityIndicator(spinnerSide))
    , m_location(new CustomizeSection(Text::localized("Location"), footerText(this->context())))
{
    // The search takes its scheduler from the model. Without one, m_search stays null and typing
    // is connected to nothing.
    if (DockModel* model = this->context().model)
        m_search = new PlaceSearch(service, model->scheduler(), this);

    auto* search = new QWidget;
    auto* searchLine = new QHBoxLayout(search);
    searchLine->setContentsMargins(0, 0, 0, 0);
    searchLine->setSpacing(searchSpacing);
    searchLine->addWidget(new SymbolView(QStringLiteral("magnifyingglass"), searchGlyphSize));
    m_field->setPlaceholderText(Text::localized("Search for a city"));
    // Qt reads no name from a placeholder.
    m_field->setAccessibleName(m_field->placeholderText());
    m_field->setFrame(false);
    m_field->setFont(PopoutStyle::body());
    // The field is handed to the guard before any text can reach it.
    TextFieldDrops::guard(m_field);
    // The glass shows through. A palette, not a style sheet: the rest of it follows the application's,
    // where a style sheet would keep the colours of the appearance it was applied in.
    QPalette clear = m_field->palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    m_field->setPalette(clear);
    searchLine->addWidget(m_field, 1);
    searchLine->addWidget(m_spinner);
    m_spinner->hide();
    m_location->addRow(search);

    // The rows are made once, hidden, and refilled for each answer. A row captures its index, not
    // a place, so a click takes whatever result stands at that index at that moment.
    for (qsizetype i = 0; i < shownResults; ++i) {
        auto* row = new PopoutListButton(QString(), std::nullopt, std::nullopt, [this, i] { pickRow(i); });
        row->hide();
        m_location->addRow(row);
        m_rows.append(row);
    }

    // The getter and the switching on both go through live(), since the context held by the page
    // may lag behind a write just made.
    m_follow = new CustomizeToggle(Text::localized("Use Current Location"),
        {[this] { return WeatherSettings::usesCurrentLocation(live()); },
            [this](bool on) {
                // On writes nothing here: the switch stays off until the lookup writes the place.
                if (on)
                    WeatherSettings::useCurrentLocation(live());
                else
                    WidgetSettingWriter(this->context())
                        .write(std::nullopt, QStringLiteral("currentLocation"));
            }});
    m_location->addRow(m_follow);

    auto* unit
        = new PopoutSegments<TemperatureUnit>({{TemperatureUnit::celsius, Text::localized("°C")},
                                                  {TemperatureUnit::fahrenheit, Text::localized("°F")}},
            {[this] { return temperatureUnit(live().setting(QStringLiteral("unit"))); },
                [this](TemperatureUnit chosen) {
                    // Written for both units, the default included.
                    WidgetSettingWriter(this->context()).write(rawName(chosen), QStringLiteral("unit"));
                }});
    unit->setFixedWidth(unitWidth);
    // Kept as a member because refresh() has to make the control read its unit again when a new
    // context arrives.
    m_unit = unit;
    auto* units = new CustomizeSection(Text::localized("Units"));
    units->addRow(new CustomizeRow(Text::localized("Unit"), unit));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PopoutContainer::spacing);
    layout->addWidget(m_location);
    layout->addWidget(units);

    if (m_search) {
        connect(m_field, &QLineEdit::textChanged, m_search, &PlaceSearch::setQuery);
        connect(m_search, &PlaceSearch::changed, this, &WeatherCustomize::showResults);
    }
    // Connected even without a search: pickRow() ignores the key when there is no search or no
    // first result.
    connect(m_field, &QLineEdit::returnPressed, this, [this] { pickRow(0); });
}

QLabel* WeatherCustomize::footerLabel() const
{
    return m_location->footerLabel();
}

// Looks the item up by its id in the model's current layout. When there is no model, or the layout
// no longer holds the item, the context given to the page serves instead.
WidgetContext WeatherCustomize::live() const
{
    const WidgetContext& c = context();
    if (c.model) {
        if (const std::optional<DockItem> item = c.model->layout().findItem(c.item.id))
            return WidgetContext::make(*item, *c.model);
    }
    return c;
}

// The index is checked against the results held now and the number of rows: with two results, 0
// and 1 are taken and 2 is ignored.
void WeatherCustomize::pickRow(qsizetype index)
{
    if (m_search && index >= 0 && index < std::min<qsizetype>(m_search->results().size(), shownResults))
        pick(m_search->results()[index]);
}

void WeatherCustomize::pick(const GeocodingPlace& place)
{
    // Copied: emptying the search below drops the list it came from.
    const GeocodingPlace picked = place;
    WeatherLocationWindow::pick(context(), picked);
    // Emptying a field with text already reaches setQuery() through textChanged; the explicit
    // clear below makes sure the search is emptied even when the field's text did not change.
    m_field->clear();
    if (m_search)
        m_search->clear();
}

// Runs only from the search's change signal, which is connected only when a search exists, so
// m_search needs no check here.
void WeatherCustomize::showResults()
{
    const QList<GeocodingPlace>& results = m_search->results();
    // Two results fill rows 0 and 1 and hide rows 2 to 4; seven results fill all five rows and the
    // last two are not shown.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (i < results.size()) {
            const GeocodingPlace& place = results[i];
            // A place with neither region nor country keeps its second line, blank.
            const QString detail = place.detail();
            m_rows[i]->setTexts(place.name, detail.isEmpty() ? QStringLiteral(" ") : detail, std::nullopt);
        }
        m_rows[i]->setVisible(i < results.size());
    }
    m_spinner->setVisible(m_search->requestsInFlight() > 0);
}

void WeatherCustomize::contextChanged()
{
    refresh();
}

// The two controls fetch their values through their getters, and so from the model, while the
// footer takes the place from the context just received. The search is left alone.
void WeatherCustomize::refresh()
{
    m_location->footerLabel()->setText(footerText(context()));
    m_follow->toggle()->refresh();
    m_unit->refresh();
}

} // namespace pelvane
