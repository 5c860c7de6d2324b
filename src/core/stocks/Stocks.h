#pragma once

#include "core/stocks/StockQuote.h"
#include "core/stocks/StockRange.h"
#include "core/stocks/StockSearchResult.h"
#include "core/stocks/StocksError.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <expected>
#include <optional>

namespace pelvane {

// The rules of a stocks item's settings and the two Yahoo Finance exchanges: the chart request with
// its answer, and the symbol search with its answer. Pure functions, on any thread.
namespace Stocks {

// The watchlist of an item that has none.
const QStringList& defaultSymbols();

// Where both endpoints live unless the environment names another place.
inline constexpr char defaultBase[] = "https://query1.finance.yahoo.com";

// A base for the requests: an http or https URL with a host, an optional port and an optional path,
// nothing else (no user, query or fragment). It is written without its trailing "/"; none when the
// text is not such a URL.
std::optional<QString> baseURL(const QString& text);

// Not empty, at most 20 user-perceived characters, each code point a letter, mark or digit, or one of
// ". - ^ =", not beginning with a mark (written after a separator it would join it). Case is not tested.
bool isValidSymbol(const QString& text);
// The pieces of a typed watchlist, split at commas, semicolons, spaces, line feeds and tabs (whole
// characters: a carriage return and line feed are one, no separator), upper-cased, in order, repeats
// and invalid pieces included.
QStringList symbolPieces(const QString& text);
// The watchlist of a "symbols" value: pieces split at commas, semicolons, spaces, line feeds and tabs,
// upper-cased, valid, each once; the default list when nothing is left.
QStringList parseSymbols(const std::optional<QString>& text);
// The display names of a "names" value: "SYMBOL=name" entries joined with ";".
QMap<QString, QString> parseNames(const std::optional<QString>& text);
// The "names" value of a map, none when no entry is left to store.
std::optional<QString> serializeNames(const QMap<QString, QString>& names);
// The relative change of a price against a previous close; none without one or with 0.
std::optional<double> change(double price, std::optional<double> previousClose);

// The upper-case form of a symbol: the default full mapping, the same in every locale.
QString upperCased(const QString& text);
// A name trimmed of blanks (space separators and tabs; line breaks stay) and of the marks at its start
// that have no character to sit on (written after "=" they would join it).
QString trimmedName(const QString& text);

// The chart request of one symbol over one range; none when the symbol cannot be requested.
std::optional<QUrl> chartURL(const QString& symbol, StockRange range, const QString& base = defaultBase);
// A chart answer as a quote; `unknownSymbol` when it has no result or no price, `malformed` when it is
// not the answer's JSON.
std::expected<StockQuote, StocksError> decodeQuote(const QByteArray& body);

// The symbol search request; none when the text is blank.
std::optional<QUrl> searchURL(const QString& text, const QString& base = defaultBase);
// A search answer's usable hits, in order; `malformed` when it is not the answer's JSON.
std::expected<QList<StockSearchResult>, StocksError> decodeSearch(const QByteArray& body);

} // namespace Stocks

} // namespace pelvane
