#pragma once

#include "core/weather/GeocodingPlace.h"
#include "widgets/host/ItemWindow.h"

#include <QHash>
#include <QUuid>

class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace pelvane {

class ActivityIndicator;
class PlaceSearch;

// The place of one weather item: a city search with its results, a button that follows the
// computer's position instead, and the place shown when the window opened. Picking a result, or a
// position found after the position button, writes the item and closes the window; when no position
// can be had, the window stays and says why over the list.
class WeatherLocationWindow final : public ItemWindow {
    Q_OBJECT
public:
    static constexpr QSize windowSize {360, 300};

    // Opens the item's window, or brings it to the front.
    static WeatherLocationWindow* show(const WidgetContext& context);
    // Opens it on a later turn, once the menu or popout that asked has closed, so that it comes to
    // the front; nothing when the model has gone by then.
    static void showSoon(const WidgetContext& context);

    // Writes a picked place: "place", "lat", "lon" (shortest round-trip texts), then removes
    // "currentLocation".
    static void pick(const WidgetContext& context, const GeocodingPlace& place);

    PlaceSearch& search() const { return *m_search; }
    QLineEdit* field() const { return m_field; }
    QListWidget* list() const { return m_list; }
    QToolButton* locationButton() const { return m_locate; }
    // The text over the list ("Type a city name" ...), empty when none shows.
    QString overlayText() const;
    // Why the position button found no position: the location service could not be reached or found
    // none, or it refused.
    static QString unreachableText();
    static QString deniedText();
    bool showsActivity() const;
    QString footerText() const;

private:
    friend class ItemWindow;
    explicit WeatherLocationWindow(const WidgetContext& context);

    void showResults();
    void choose(const GeocodingPlace& place);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void placeOverlay();
    void locate();

    PlaceSearch* m_search;
    QLineEdit* m_field;
    QToolButton* m_locate;
    QListWidget* m_list;
    QLabel* m_overlay;
    ActivityIndicator* m_activity;
    QLabel* m_footer;
    QList<GeocodingPlace> m_shown;
    bool m_locating = false;
    // Why the last press of the position button found nothing; cleared by typing.
    QString m_locateFailure;

    static QHash<QUuid, WeatherLocationWindow*> s_open;
};

} // namespace pelvane
