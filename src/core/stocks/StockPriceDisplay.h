#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace pelvane {

// What the stocks views show beside a price.
enum class StockPriceDisplay { change, percent, price };

namespace StockPriceDisplays {

const QList<StockPriceDisplay>& allCases();
QString rawName(StockPriceDisplay display);
// The exact stored name, case included; none for anything else.
std::optional<StockPriceDisplay> fromRawName(const QString& name);
// The item setting's value: absent or anything but a stored name is `percent`.
StockPriceDisplay fromSetting(const std::optional<QString>& setting);
QString title(StockPriceDisplay display);

} // namespace StockPriceDisplays

} // namespace pelvane
