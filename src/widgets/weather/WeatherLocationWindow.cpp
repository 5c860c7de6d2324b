/*
 * Runs the dialog that sets a weather item's place, by city search or from the computer's
 * position. Typing feeds the search, and its changes, the typing itself and each step of a
 * position lookup all end in showResults(), which brings the list, the message over it and the
 * activity indicator in line with the present state. Choosing a city writes its settings and
 * closes the window; a position found does the same through the weather settings. A failed lookup
 * leaves the window open with a message that lasts until the text changes or another lookup
 * starts.
 */
#include "widgets/weather/WeatherLocationWindow.h"

#include "core/Texts.h"
#include "core/weather/WeatherLocation.h"
#include "model/DockModel.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/kit/ActivityIndicator.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/SymbolIcon.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/weather/PlaceSearch.h"
#include "widgets/weather/WeatherService.h"
#include "widgets/weather/WeatherSettings.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace pelvane {

// One table for the whole program, handed to showWindow() by each call of show().
QHash<QUuid, WeatherLocationWindow*> WeatherLocationWindow::s_open;

namespace {

// A result row: the name over its region and country, both as plain text.
QWidget* row(const GeocodingPlace& place)
{
    // Made without a parent: the caller gives it to the list with setItemWidget(), which takes
    // ownership.
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(2);
    auto* name = new QLabel(place.name);
    name->setTextFormat(Qt::PlainText);
    layout->addWidget(name);
    if (const QString detail = place.detail(); !detail.isEmpty()) {
        // Drawn in its own colour: a palette given to a label inside the list's rows did not hold.
        auto* caption = new ElidedLabel(detail);
        QFont font = name->font();
        // A name at 10 points gets a caption at 8.5.
        font.setPointSizeF(font.pointSizeF() * 0.85);
        caption->setFont(font);
        caption->setColor(&SystemColors::secondaryLabel);
        layout->addWidget(caption);
    }
    // The row lies over its list item and would take the clicks itself; letting them through is
    // what makes the list report itemClicked.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

} // namespace

WeatherLocationWindow* WeatherLocationWindow::show(const WidgetContext& context)
{
    return showWindow(s_open, context);
}

// Opens the window from the event loop, after the caller has returned. The context is copied for
// that, but its model pointer could outlive the model by then, so a guarded pointer is tested
// first and nothing opens once the model is gone.
void WeatherLocationWindow::showSoon(const WidgetContext& context)
{
    QTimer::singleShot(0, [model = QPointer<DockModel>(context.model), context] {
        if (model)
            show(context);
    });
}

// Also used by the customize page. Name, latitude and longitude are written one after another, so
// for a moment the settings mix the old place and the new. The last write clears the
// current-location setting, so a city picked by hand is not followed by it.
void WeatherLocationWindow::pick(const WidgetContext& context, const GeocodingPlace& place)
{
    const WidgetSettingWriter writer(context);
    writer.write(place.name, QStringLiteral("place"));
    writer.write(roundTripDecimal(place.latitude), QStringLiteral("lat"));
    writer.write(roundTripDecimal(place.longitude), QStringLiteral("lon"));
    writer.write(std::nullopt, QStringLiteral("currentLocation"));
}

// The context must have a model: its scheduler is used here without a check.
WeatherLocationWindow::WeatherLocationWindow(const WidgetContext& context)
    : ItemWindow(context, Text::localized("Weather Location"), windowSize)
    , m_search(new PlaceSearch(WeatherService::shared(), context.model->scheduler(), this))
    , m_field(new QLineEdit)
    , m_locate(new QToolButton)
    , m_list(new QListWidget)
    , m_overlay(new QLabel(this))
    , m_activity(new ActivityIndicator(16, m_list))
    , m_footer(new QLabel)
{
    m_field->setPlaceholderText(Text::localized("Search for a city"));
    m_field->setAccessibleName(Text::localized("City"));
    m_field->setClearButtonEnabled(true);
    m_locate->setIcon(symbolIcon(QStringLiteral("location.fill")));
    m_locate->setToolTip(Text::localized("Use Current Location"));
    m_locate->setAccessibleName(Text::localized("Current Location"));
    auto* search = new QHBoxLayout;
    search->addWidget(m_field, 1);
    search->addWidget(m_locate);

    m_overlay->setTextFormat(Qt::PlainText);
    m_overlay->setAlignment(Qt::AlignCenter);
    m_overlay->setWordWrap(true);
    followAppearance(m_overlay, QPalette::WindowText, &SystemColors::secondaryLabel);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);

    const WeatherLocation current = WeatherLocation::fromSettings(context.item.settings);
    m_footer->setTextFormat(Qt::PlainText);
    m_footer->setText(Text::localized("Current: %@", {current.place}));
    followAppearance(m_footer, QPalette::WindowText, &SystemColors::secondaryLabel);
    auto* cancel = new QPushButton(Text::localized("Cancel"));
    // In a dialog, Return typed in the field would otherwise also press an auto-default button,
    // and Cancel would close the window while a city is being chosen.
    cancel->setAutoDefault(false);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_footer, 1);
    footer->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(search);
    layout->addWidget(m_list, 1);
    layout->addLayout(footer);

    // The overlay belongs to the window and no layout holds it, so it learns of the list's new
    // size or position through this filter.
    m_list->installEventFilter(this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected before the handler below, and Qt calls slots in the order of connection, so
    // showResults() there sees a search that already knows the new text.
    connect(m_field, &QLineEdit::textChanged, m_search, &PlaceSearch::setQuery);
    connect(m_field, &QLineEdit::textChanged, this, [this] {
        m_locateFailure.clear();
        showResults();
    });
    // Takes the first place in the list as shown; with an empty list Return does nothing.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (!m_shown.isEmpty())
            choose(m_shown.first());
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Row n of the list stands for m_shown[n], as showResults() fills both from the same
        // results in the same order.
        const int index = m_list->row(item);
        if (index >= 0 && index < m_shown.size())
            choose(m_shown[index]);
    });
    connect(m_locate, &QToolButton::clicked, this, &WeatherLocationWindow::locate);
    connect(m_search, &PlaceSearch::changed, this, &WeatherLocationWindow::showResults);
    // Sets the opening state: no results and nothing asked, so the hint to type a city name
    // appears.
    showResults();
}

QString WeatherLocationWindow::unreachableText()
{
    return Text::localized("Your location could not be found: the desktop’s location service (GeoClue) could "
                           "not be reached or found no position.");
}

QString WeatherLocationWindow::deniedText()
{
    return Text::localized("Location access is turned off. Allow it in your desktop’s privacy settings.");
}

// Without a location object the lookup fails at once with the same text as an unreachable service.
// A call while a lookup is running is ignored, so one window has at most one under way.
void WeatherLocationWindow::locate()
{
    CurrentLocation* location = CurrentLocation::shared();
    if (!location || m_locating) {
        if (!location) {
            m_locateFailure = unreachableText();
            showResults();
        }
        return;
    }
    // Set before showResults(), which reads it to show the indicator and hold back the search's
    // messages.
    m_locating = true;
    m_locateFailure.clear();
    m_locate->setEnabled(false);
    showResults();
    // Answered only while this window is there; closing it abandons the lookup.
    location->locate(this, [this](CurrentLocation::Result result) {
        // Reset before the result is looked at, so a failure leaves the button usable and lets the
        // message replace the indicator.
        m_locating = false;
        m_locate->setEnabled(true);
        if (result) {
            WeatherSettings::apply(*result, context());
            accept();
            return;
        }
        // Refused by the location service, or no answer from it: only a refusal is a setting to change.
        m_locateFailure
            = result.error() == CurrentLocation::Failure::denied ? deniedText() : unreachableText();
        showResults();
    });
}

void WeatherLocationWindow::choose(const GeocodingPlace& place)
{
    pick(context(), place);
    accept();
}

// Called for changes that often leave the results as they were, such as a keystroke or the start
// of a lookup. The rows are rebuilt only when the results differ, which keeps the scroll position
// and selection; the message and the indicator are renewed each time.
void WeatherLocationWindow::showResults()
{
    if (m_shown != m_search->results()) {
        m_shown = m_search->results();
        m_list->clear();
        for (const GeocodingPlace& place : m_shown) {
            auto* item = new QListWidgetItem(m_list);
            QWidget* label = row(place);
            // An item does not take its size from the widget set on it, so without this hint the
            // two-line rows would be cut to the height of an empty item.
            item->setSizeHint(label->sizeHint());
            m_list->setItemWidget(item, label);
        }
    }
    m_overlay->setText(overlayText());
    m_overlay->setVisible(!m_overlay->text().isEmpty());
    // Told to whoever reaches the list by the keyboard as well.
    m_list->setAccessibleDescription(m_overlay->text());
    m_activity->setVisible(showsActivity());
    placeOverlay();
}

// A lookup failure goes before everything, then a running lookup, then the search's status. Idle
// stands both for results found and for an empty field. If the field is emptied with one request
// still out, no hint shows until its answer brings the count to 0.
QString WeatherLocationWindow::overlayText() const
{
    if (!m_locateFailure.isEmpty())
        return m_locateFailure;
    // The activity indicator alone shows while the position is looked for.
    if (m_locating)
        return {};
    switch (m_search->status()) {
    case PlaceSearch::Status::idle:
        return m_search->results().isEmpty() && m_search->requestsInFlight() == 0
            ? Text::localized("Type a city name")
            : QString();
    case PlaceSearch::Status::searching:
        return {};
    case PlaceSearch::Status::empty:
        return Text::localized("No places found");
    case PlaceSearch::Status::failed:
        return Text::localized("Search failed. Check your connection.");
    }
    return {};
}

// Follows the count of requests, not the search's status, so a dropped request that is still out
// keeps the indicator visible.
bool WeatherLocationWindow::showsActivity() const
{
    return m_locating || m_search->requestsInFlight() > 0;
}

QString WeatherLocationWindow::footerText() const
{
    return m_footer->text();
}

// The list already has its new geometry when this event arrives. The event is then passed on, so
// the list still handles it.
bool WeatherLocationWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeOverlay();
    return ItemWindow::eventFilter(watched, event);
}

// Fits the message to the list and centres the indicator. The message is placed in the window's
// coordinates, with 8 taken off each side: a list 300 wide at x 12 gives a label 284 wide at x 20.
void WeatherLocationWindow::placeOverlay()
{
    const QRect area = m_list->rect();
    // The window's own label over the list, not the list's child: a list shows a screen reader its
    // rows alone, so a text inside it would be drawn but never read.
    m_overlay->setGeometry(QRect(m_list->mapTo(this, area.topLeft()), area.size()).adjusted(8, 0, -8, 0));
    m_overlay->raise();
    // The indicator is the list's child, so the list's own coordinates serve without mapping.
    m_activity->move(area.center() - m_activity->rect().center());
}

} // namespace pelvane
