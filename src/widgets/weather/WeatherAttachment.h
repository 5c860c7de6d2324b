#pragma once

#include "core/weather/WeatherLocation.h"
#include "platform/NextTurn.h"

#include <QPointer>

#include <functional>
#include <optional>

class QHideEvent;
class QShowEvent;

namespace pelvane {

class WeatherService;

// Keeps the place a weather view shows attached to the weather service while the view is shown:
// attached when the view is shown, not when its window merely comes back (the Dock fading in);
// detached when the view is hidden or goes away. A change of place is taken on the next turn, so
// the several writes of one change detach the old place once and attach only the final one. Every
// attach is balanced by one detach of the same place.
class WeatherAttachment {
public:
    // `location` reads the place the view names now.
    WeatherAttachment(WeatherService* service, std::function<WeatherLocation()> location);
    ~WeatherAttachment();
    WeatherAttachment(const WeatherAttachment&) = delete;
    WeatherAttachment& operator=(const WeatherAttachment&) = delete;

    // From the view's show event; true when it attached, that is when the view came into sight.
    bool shown(const QShowEvent& event);
    // From the view's hide event.
    void hidden(const QHideEvent& event);
    // The view's settings changed: the place is read again on the next turn.
    void placeMayHaveChanged();

    // The place held attached, if any.
    const std::optional<WeatherLocation>& attached() const { return m_attached; }

private:
    void reattach();
    void attach();
    void detach();

    QPointer<WeatherService> m_service;
    std::function<WeatherLocation()> m_location;
    std::optional<WeatherLocation> m_attached;
    NextTurn m_reread;
};

} // namespace pelvane
