#pragma once

#include <QString>

#include <optional>

namespace pelvane {

// One hit of the symbol search.
struct StockSearchResult {
    QString symbol; // upper case, a valid symbol
    QString name; // never empty
    std::optional<QString> exchange;
    std::optional<QString> type;

    const QString& id() const { return symbol; }

    friend bool operator==(const StockSearchResult&, const StockSearchResult&) = default;
};

} // namespace pelvane
