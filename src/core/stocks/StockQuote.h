#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace pelvane {

// One security's latest price with the points of one chart range, in the quote's own currency.
struct StockQuote {
    QString symbol;
    double price = 0;
    std::optional<double> previousClose;
    std::optional<QString> currency;
    int fractionDigits = 2;
    QList<double> closes;
    // Parallel to `closes`, or empty when the answer's times did not pair with its closes.
    QList<QDateTime> timestamps;
    std::optional<QString> name;
    std::optional<QDateTime> marketTime;

    // The relative change of the price against the previous close (0.0125 is a rise of 1.25 %); none
    // without a previous close or with one of exactly 0.
    std::optional<double> change() const
    {
        if (!previousClose || *previousClose == 0)
            return std::nullopt;
        return (price - *previousClose) / *previousClose;
    }

    friend bool operator==(const StockQuote&, const StockQuote&) = default;
};

} // namespace pelvane
