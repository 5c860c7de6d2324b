// The text values an item's settings hold, which an imported layout may set to anything: instants,
// zone lists, watchlists and their names, a glass's history, hidden calendars, a place. Each value
// read and written again reads the same.
#include "FuzzSupport.h"
#include "core/ai/Usage.h"
#include "core/calendar/CalendarRules.h"
#include "core/hydration/Hydration.h"
#include "core/note/NotePaper.h"
#include "core/stocks/StockPriceDisplay.h"
#include "core/stocks/Stocks.h"
#include "core/time/IsoInstant.h"
#include "core/time/TimeProgressPeriod.h"
#include "core/time/WorldClockZones.h"
#include "core/weather/TemperatureUnit.h"
#include "core/weather/WeatherLocation.h"

#include <cmath>

using namespace pelvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));

    if (const auto instant = IsoInstant::parse(text)) {
        fuzz::check(instant->isValid(), "an instant read is valid");
        const QString written = IsoInstant::format(*instant);
        fuzz::check(
            IsoInstant::parse(written) == *instant, "an instant written again reads the same", written);
    }

    const QList<QTimeZone> zones = WorldClockZones::parse(text);
    const QString zoneList = WorldClockZones::join(WorldClockZones::ids(zones));
    fuzz::check(WorldClockZones::ids(WorldClockZones::parse(zoneList)) == WorldClockZones::ids(zones),
        "a zone list written again reads the same", zoneList);
    WorldClockZones::current(text, u"digital");

    const QStringList symbols = Stocks::parseSymbols(text);
    fuzz::check(
        Stocks::parseSymbols(symbols.join(u',')) == symbols, "a watchlist written again reads the same");
    // Writing leaves out the separators a name may hold when read ("A=B=C" names A "B=C"); once
    // written, names read and write the same.
    const auto names = Stocks::serializeNames(Stocks::parseNames(text));
    fuzz::check(
        Stocks::serializeNames(Stocks::parseNames(names)) == names, "names written again read the same");
    StockPriceDisplays::fromSetting(text);

    const Hydration::History history = Hydration::parseHistory(text);
    const QString encoded = Hydration::encodeHistory(history, Hydration::historyLimit);
    const Hydration::History kept = Hydration::parseHistory(encoded);
    fuzz::check(kept.size() <= Hydration::historyLimit, "a glass keeps its last days only");
    fuzz::check(Hydration::encodeHistory(kept, Hydration::historyLimit) == encoded,
        "a glass's history written again reads the same", encoded);
    Hydration::recording(3, QStringLiteral("2026-12-15"), text, Hydration::historyLimit);

    parseHiddenCalendars(text);
    includesAllDay(text);
    notePaper(text);
    timeProgressPeriod(text);
    temperatureUnit(text);
    fuzz::check(Usage::budgetFrom(text) > 0, "a token budget is above 0");

    // A place whose coordinates all come from the text.
    const auto pieces = text.split(u',');
    const WeatherLocation place = WeatherLocation::fromSettings({{QStringLiteral("lat"), pieces.value(0)},
        {QStringLiteral("lon"), pieces.value(1)}, {QStringLiteral("place"), pieces.value(2)}});
    fuzz::check(std::isfinite(place.latitude) && std::abs(place.latitude) <= 90
            && std::isfinite(place.longitude) && std::abs(place.longitude) <= 180,
        "a place lies on the globe");
    return 0;
}
