// Decoding a chart answer, as the stocks service does on the main thread when an answer lands: the
// five-year weekly chart of an index (about 16 KB, the largest a detail page asks for), and an answer
// as large as the service reads at all (1 MiB: a day of points padded with members that are skipped).

#include "core/stocks/Stocks.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace pelvane;

namespace {

QByteArray fiveYears()
{
    QFile file(QStringLiteral(PELVANE_STOCKS_FIXTURES "/gspc-5y.json"));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A valid answer of just under 1 MiB: its meta carries a long unlisted member.
QByteArray oneMebibyte()
{
    QByteArray body = fiveYears();
    const QByteArray marker = R"("meta":{)";
    const qsizetype at = body.indexOf(marker) + marker.size();
    const QByteArray head = R"("padding":[)";
    QByteArray padding = head;
    while (body.size() + padding.size() + 3 < 1024 * 1024)
        padding += "12345.678,";
    padding += "0],";
    body.insert(at, padding);
    return body;
}

void decode(benchmark::State& state, const QByteArray& body)
{
    if (!Stocks::decodeQuote(body)) {
        state.SkipWithError("the answer does not decode");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Stocks::decodeQuote(body));
    state.SetBytesProcessed(state.iterations() * body.size());
    state.counters["bytes"] = double(body.size());
}

void BM_DecodeFiveYearChart(benchmark::State& state)
{
    decode(state, fiveYears());
}
BENCHMARK(BM_DecodeFiveYearChart)->Unit(benchmark::kMicrosecond);

void BM_DecodeOneMebibyteAnswer(benchmark::State& state)
{
    decode(state, oneMebibyte());
}
BENCHMARK(BM_DecodeOneMebibyteAnswer)->Unit(benchmark::kMillisecond);

} // namespace
