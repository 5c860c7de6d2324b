#pragma once

#include <QString>

namespace pelvane {

// Why a stock request gave nothing. Only `unknownSymbol` says the service has no such symbol (or the
// symbol cannot be requested at all); the other kinds are failures of the exchange, which never make a
// watchlist's symbol count as unknown.
struct StocksError {
    enum class Kind {
        unknownSymbol,
        malformed, // the answer is not the expected JSON
        badServerResponse, // a status the request does not accept, or no HTTP answer, or a cut body
        transport, // no answer at all: no connection, a time-out
    };

    Kind kind = Kind::unknownSymbol;
    QString description;

    static StocksError unknownSymbol() { return {Kind::unknownSymbol, QStringLiteral("unknown symbol")}; }
    bool isUnknownSymbol() const { return kind == Kind::unknownSymbol; }

    friend bool operator==(const StocksError&, const StocksError&) = default;
};

} // namespace pelvane
