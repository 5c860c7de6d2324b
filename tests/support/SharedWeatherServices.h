#pragma once

#include "support/FakeHttpClient.h"
#include "support/FakeLocationProvider.h"
#include "widgets/weather/CurrentLocation.h"
#include "widgets/weather/WeatherService.h"

namespace pelvane::testing {

// The weather service and the current location on scripted answers (English names), installed as
// the shared ones for as long as this lives: what the weather views reach when made without them.
class SharedWeatherServices {
public:
    SharedWeatherServices(const Clock& clock, Scheduler& scheduler)
        : service(http, clock, scheduler, QStringLiteral("en"))
        , location({provider, http, clock, scheduler, QStringLiteral("en"), "Pelvane/1"})
    {
        WeatherService::setShared(&service);
        CurrentLocation::setShared(&location);
    }
    ~SharedWeatherServices()
    {
        WeatherService::setShared(nullptr);
        CurrentLocation::setShared(nullptr);
    }
    SharedWeatherServices(const SharedWeatherServices&) = delete;
    SharedWeatherServices& operator=(const SharedWeatherServices&) = delete;

    FakeHttpClient http;
    WeatherService service;
    FakeLocationProvider provider;
    CurrentLocation location;
};

} // namespace pelvane::testing
