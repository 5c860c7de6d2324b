#pragma once

#include <QLocale>

#include <optional>

namespace pelvane {

// The user's region: the locale whose rules dates and times follow (first weekday, week numbers,
// 12 or 24 hours) whichever language the program speaks. The application sets it once at start;
// without it the locale at hand decides.
struct Region {
    static const std::optional<QLocale>& current();
    static void setCurrent(std::optional<QLocale> region);

    // The region the environment sets for dates and times (LC_ALL, then LC_TIME, then LANG; the C
    // locale where none is set). LANGUAGE picks only the language of texts, so it is not read.
    static QLocale fromEnvironment(const QString& lcAll, const QString& lcTime, const QString& lang);
    static QLocale fromEnvironment();

    // Whether a locale's clock counts 12 hours with a day period.
    static bool usesTwelveHours(const QLocale& locale);
};

} // namespace pelvane
