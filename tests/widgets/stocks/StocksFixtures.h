#pragma once

#include "support/FakeHttpClient.h"

#include <QFile>
#include <QUrl>

namespace pelvane {

// The stock answers of tests/fixtures/stocks.
inline QByteArray stocksFixture(const char* name)
{
    QFile file(QStringLiteral(PELVANE_FIXTURES "/stocks/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A chart answer for any symbol, shaped like the real ones.
inline QByteArray chartBody(const QString& symbol, double price, std::optional<double> previousClose = 100,
    QList<double> closes = {99, 100.5, 101, 100.2})
{
    QByteArray closesText;
    for (const double close : closes)
        closesText += (closesText.isEmpty() ? "" : ",") + QByteArray::number(close);
    QByteArray meta = R"("symbol":")" + symbol.toUtf8() + R"(","currency":"USD","regularMarketPrice":)"
        + QByteArray::number(price);
    if (previousClose)
        meta += R"(,"chartPreviousClose":)" + QByteArray::number(*previousClose);
    return R"({"chart":{"result":[{"meta":{)" + meta + R"(},"indicators":{"quote":[{"close":[)" + closesText
        + R"(]}]}}],"error":null}})";
}

// The symbol a chart request asks for, decoded.
inline QString requestedSymbol(const HttpRequest& request)
{
    return request.url.path().section(u'/', -1);
}

} // namespace pelvane
