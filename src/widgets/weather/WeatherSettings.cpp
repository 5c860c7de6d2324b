/*
 * Makes a weather item follow the computer's position by carrying a result of the shared
 * CurrentLocation into the item's settings. Both a request of the user's and a refresh end in
 * apply() when a place is found. They part when none is: the request goes on to failed(), while a
 * refresh leaves the former place standing.
 */
#include "widgets/weather/WeatherSettings.h"

#include "core/weather/WeatherLocation.h"
#include "model/DockModel.h"
#include "platform/SoundPlayer.h"
#include "platform/SystemLog.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/kit/WidgetContext.h"
#include "widgets/weather/WeatherLocationWindow.h"

#include <QPointer>

namespace pelvane {

bool WeatherSettings::usesCurrentLocation(const WidgetContext& context)
{
    return context.setting(QStringLiteral("currentLocation")) == QStringLiteral("1");
}

void WeatherSettings::useCurrentLocation(const WidgetContext& context)
{
    CurrentLocation* location = CurrentLocation::shared();
    if (!location) {
        failed(CurrentLocation::Failure::unavailable, context);
        return;
    }
    // No context object: the lookup outlives the view or window that started it.
    location->locate(nullptr, [context](CurrentLocation::Result result) {
        if (result)
            apply(*result, context);
        else
            failed(result.error(), context);
    });
}

void WeatherSettings::failed(CurrentLocation::Failure failure, const WidgetContext& context)
{
    // The lookup may answer after the model has gone; then there is nobody left to tell.
    const QPointer<DockModel> model = WidgetSettingWriter(context).model();
    if (!model)
        return;
    if (failure == CurrentLocation::Failure::denied) {
        // Without a workspace the settings are not even tried, and the alert stands in for them.
        if (!model->workspace() || !CurrentLocation::openPrivacySettings(*model->workspace()))
            model->dialogs().showFailure(WeatherLocationWindow::deniedText(), QString());
        return;
    }
    // Said in words, as the location window says it: a bell alone is easily missed, and heard nowhere
    // without a sound theme.
    SystemLog::shared().write(QStringLiteral("pelvane: the current location could not be found"));
    model->sounds().play(QString::fromLatin1(bellSound));
    model->dialogs().showFailure(WeatherLocationWindow::unreachableText(), QString());
}

void WeatherSettings::refreshCurrentLocation(const WidgetContext& context)
{
    CurrentLocation* location = CurrentLocation::shared();
    // Showing a tile must not start a lookup the user has not granted.
    if (!location || !usesCurrentLocation(context)
        || location->status() != LocationProvider::Status::authorized)
        return;
    // The bound is inclusive: a fix 3600 s old still serves, one of 3601 s does not. No fix at all
    // goes on to locate().
    if (const auto since = location->sinceLastFix(); since && *since <= relocateAfter)
        return;
    location->locate(nullptr, [context](CurrentLocation::Result result) {
        if (result)
            apply(*result, context);
    });
}

void WeatherSettings::apply(const CurrentLocation::Place& place, const WidgetContext& context)
{
    const WidgetSettingWriter writer(context);
    writer.write(place.name, QStringLiteral("place"));
    writer.write(fixedDecimals(place.latitude, 4), QStringLiteral("lat"));
    writer.write(fixedDecimals(place.longitude, 4), QStringLiteral("lon"));
    // Last, so that the item counts as following only once its place and coordinates are in.
    writer.write(QStringLiteral("1"), QStringLiteral("currentLocation"));
}

} // namespace pelvane
