#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace pelvane {

// The short date line of clock-like widgets: the abbreviated weekday, the day of the month and the
// abbreviated month, in the order and with the punctuation of the locale. Qt has no format made of
// chosen fields, so the pattern is cut from the locale's long date format: its year goes, with the
// text that joins it on; the weekday and the month are abbreviated; a weekday that would stick to
// the text before it (as in Japanese) is set in parentheses.
struct DateLineFormat {
    // "ddd d MMM" when the long format lacks a field.
    static QString pattern(const QLocale& locale);
    // The same cut without the weekday and the text that joins it on: day and abbreviated month
    // ("MMM d", "d. MMM"); "d MMM" when the long format lacks a field.
    static QString dayMonthPattern(const QLocale& locale);
    // The pattern is worked out once per locale in a row.
    static QString format(QDate date, const QLocale& locale = QLocale());
};

} // namespace pelvane
