#pragma once

#include "widgets/weather/CurrentLocation.h"

#include <chrono>

class QObject;

namespace pelvane {

struct WidgetContext;

// A weather item that follows the computer's position: whether it does, turning it on, and finding
// the place again when the tile shows and the last position is over an hour old. The item's settings
// are the only record.
class WeatherSettings {
public:
    static constexpr std::chrono::seconds relocateAfter {3600};
    // The sound of a failed request the user made.
    static constexpr char bellSound[] = "bell";

    // Whether "currentLocation" is exactly "1".
    static bool usesCurrentLocation(const WidgetContext& context);
    // Locates the computer and writes the place into the item. Denied permission opens the desktop's
    // location settings, or, where it has none, says in an alert what the location window says; any
    // other failure (no location service at all included) rings the bell, writes a log line and says
    // in an alert what the location window says of it. Returns at once; the writes reach the item
    // even when the caller has gone.
    static void useCurrentLocation(const WidgetContext& context);
    // Locates again when the item follows the position, permission is granted, and the last position
    // is older than an hour or there is none. Fails silently.
    static void refreshCurrentLocation(const WidgetContext& context);
    // Writes "place", "lat", "lon" (four decimals) and "currentLocation" "1", in that order.
    static void apply(const CurrentLocation::Place& place, const WidgetContext& context);

private:
    // Answers a request of the user's that found no position.
    static void failed(CurrentLocation::Failure failure, const WidgetContext& context);
};

} // namespace pelvane
