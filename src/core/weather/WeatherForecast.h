#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pelvane {

// One decoded forecast for one place. Temperatures in degrees Celsius; dates and times are the
// place's local ones, as the service wrote them.
struct WeatherForecast {
    struct Day {
        QString date; // YYYY-MM-DD
        double high = 0;
        double low = 0;
        int code = 0;
        std::optional<int> precipitation; // percent

        // 1 = Sunday ... 7 = Saturday; none when `date` is no date.
        std::optional<int> weekday() const;

        friend bool operator==(const Day&, const Day&) = default;
    };

    struct Hour {
        QString time; // YYYY-MM-DDTHH:MM
        double temperature = 0;
        int code = 0;
        bool isDay = true;
        std::optional<int> precipitation; // percent

        // The hour of the day: the one or two characters after the first "T" read as a whole
        // number ("…T14:00" is 14, "…T7:00" none).
        std::optional<int> hour() const;

        friend bool operator==(const Hour&, const Hour&) = default;
    };

    double temperature = 0;
    int code = 0;
    bool isDay = true;
    QList<Day> days;
    QList<Hour> hours;

    // The first day, none without days.
    std::optional<Day> today() const;
    // The days after the first.
    QList<Day> upcoming() const;

    friend bool operator==(const WeatherForecast&, const WeatherForecast&) = default;
};

} // namespace pelvane
