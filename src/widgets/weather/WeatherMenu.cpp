/*
 * Fills a weather item's context menu and carries out what its entries ask for. Choices about
 * place and unit end in the item's settings, a refresh goes to the shared weather service, and the
 * Weather application is opened through the model's workspace. The lambdas connected here capture
 * by value and use the menu as their context object, so the WeatherMenu may be gone when an entry
 * is clicked.
 */
#include "widgets/weather/WeatherMenu.h"

#include "core/Texts.h"
#include "core/weather/TemperatureUnit.h"
#include "model/DockModel.h"
#include "platform/SystemLog.h"
#include "platform/Workspace.h"
#include "widgets/host/WidgetSettingWriter.h"
#include "widgets/weather/WeatherLocationWindow.h"
#include "widgets/weather/WeatherService.h"
#include "widgets/weather/WeatherSettings.h"

#include <QMenu>
#include <QPointer>

namespace pelvane {

void WeatherMenu::addTo(QMenu& menu) const
{
    const WidgetSettingWriter writer(context);
    QObject::connect(menu.addAction(Text::localized("Change Location…")), &QAction::triggered, &menu,
        [context = context] { WeatherLocationWindow::showSoon(context); });

    QAction* follow = menu.addAction(Text::localized("Use Current Location"));
    follow->setCheckable(true);
    // setChecked() does not emit triggered, so showing the stored state writes nothing.
    follow->setChecked(WeatherSettings::usesCurrentLocation(context));
    // `on` is the state after the click. Switching off touches only "currentLocation"; the stored
    // place is not written here.
    QObject::connect(follow, &QAction::triggered, &menu, [context = context, writer](bool on) {
        if (on)
            WeatherSettings::useCurrentLocation(context);
        else
            writer.write(std::nullopt, QStringLiteral("currentLocation"));
    });

    QMenu* units = menu.addMenu(Text::localized("Unit"));
    // The setting holds rawName() of a unit, while the entries show title().
    const TemperatureUnit current = temperatureUnit(context.setting(QStringLiteral("unit")));
    for (const TemperatureUnit unit : allCases<TemperatureUnit>()) {
        QAction* choice = units->addAction(title(unit));
        choice->setCheckable(true);
        choice->setChecked(unit == current);
        // Written whichever way the check went, also when it is the unit already set.
        QObject::connect(
            choice, &QAction::triggered, &menu, writer.writing(rawName(unit), QStringLiteral("unit")));
    }

    QObject::connect(menu.addAction(Text::localized("Refresh")), &QAction::triggered, &menu, [] {
        // Looked up at the click, as there may be no service; it refreshes every attached place,
        // not just this item's.
        if (WeatherService* service = WeatherService::shared())
            service->refresh();
    });
    if (canOpenWeather(context)) {
        QObject::connect(menu.addAction(Text::localized("Open Weather")), &QAction::triggered, &menu,
            [context = context] { openWeather(context); });
    }
    menu.addSeparator();
}

bool WeatherMenu::canOpenWeather(const WidgetContext& context)
{
    DockModel* model = context.model;
    return model && model->workspace()
        && model->workspace()->hasApplication(QString::fromLatin1(weatherApplication));
}

void WeatherMenu::openWeather(const WidgetContext& context)
{
    // Checked again here, because the popout's button calls this too and the model may have gone
    // since the entry was offered.
    const QPointer<DockModel> model = context.model;
    if (!model || !model->workspace())
        return;
    model->workspace()->openApplication(
        QString::fromLatin1(weatherApplication), [](std::optional<Error> error) {
            if (error)
                SystemLog::shared().write(
                    QStringLiteral("pelvane: could not open Weather: ") + error->description);
        });
}

} // namespace pelvane
