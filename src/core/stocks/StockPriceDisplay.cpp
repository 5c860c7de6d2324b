/*
 * Connects the ways of showing a price to their stored names and localized titles. The stored
 * names are spelled out in rawName alone: fromRawName compares its input with rawName of the
 * entries in allCases, and fromSetting adds the fallback.
 */
#include "core/stocks/StockPriceDisplay.h"

#include "core/Texts.h"

namespace pelvane {

namespace StockPriceDisplays {

const QList<StockPriceDisplay>& allCases()
{
    // A case left out of this list can't be read back by fromRawName, even if rawName knows it.
    static const QList<StockPriceDisplay> cases {
        StockPriceDisplay::change, StockPriceDisplay::percent, StockPriceDisplay::price};
    return cases;
}

QString rawName(StockPriceDisplay display)
{
    switch (display) {
    case StockPriceDisplay::change:
        return QStringLiteral("change");
    case StockPriceDisplay::percent:
        return QStringLiteral("percent");
    case StockPriceDisplay::price:
        return QStringLiteral("price");
    }
    return {};
}

std::optional<StockPriceDisplay> fromRawName(const QString& name)
{
    for (const StockPriceDisplay display : allCases())
        if (name == rawName(display))
            return display;
    return std::nullopt;
}

StockPriceDisplay fromSetting(const std::optional<QString>& setting)
{
    // An absent setting and an unknown name, such as "Price", both arrive at value_or as an empty
    // optional.
    return (setting ? fromRawName(*setting) : std::nullopt).value_or(StockPriceDisplay::percent);
}

QString title(StockPriceDisplay display)
{
    switch (display) {
    case StockPriceDisplay::change:
        return Text::localized("Change");
    case StockPriceDisplay::percent:
        return Text::localized("Percent");
    case StockPriceDisplay::price:
        return Text::localized("Price Only");
    }
    return {};
}

} // namespace StockPriceDisplays

} // namespace pelvane
