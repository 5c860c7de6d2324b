// Scanning Claude Code transcripts for token usage. A seeded tree of 2,000 transcripts, about
// 200 MB, is written to a temporary folder once: 20 project folders of 50 sessions, each session a
// transcript with a subagents/ folder beside it holding one more. Per response there is a user line
// with a 2-4 KB tool result and three ~1 KB assistant lines (a streaming snapshot and two content
// blocks with the final usage), all within the last 7 days.
//
// `fullScan` is a fresh scanner reading everything (file cache warm), in bytes per second;
// `rescanUnchanged` a scan that finds nothing new; `rescanAfterAppend` a scan after one response
// was appended to one transcript. `folders` counts the folders listed anew by the last scan: a
// folder's listing is used again only when it was read at least two seconds after the folder last
// changed.

#include "core/ai/ClaudeUsageScanner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

#include <random>

using namespace pelvane;

namespace {

constexpr int projects = 20;
constexpr int sessionsPerProject = 50;
constexpr qint64 bytesPerFile = 100 * 1000;

struct Tree {
    QTemporaryDir dir;
    QString root = dir.path() + "/projects";
    QDateTime now = QDateTime::currentDateTimeUtc();
    qint64 bytes = 0;
    QStringList files;
    std::mt19937 random {20260301};
    int responses = 0;

    QByteArray words(int length)
    {
        static const char* const vocabulary[] = {"the", "file", "returns", "value", "config", "build",
            "error", "function", "test", "line", "const", "struct", "parse", "scan"};
        QByteArray text;
        std::uniform_int_distribution<int> pick(0, int(std::size(vocabulary)) - 1);
        while (text.size() < length) {
            text += vocabulary[pick(random)];
            text += ' ';
        }
        return text;
    }

    QByteArray response(const QByteArray& session)
    {
        const int n = ++responses;
        const qint64 ageSeconds = std::uniform_int_distribution<qint64>(60, 7 * 86400 - 60)(random);
        const QByteArray timestamp = now.addSecs(-ageSeconds).toString(Qt::ISODateWithMs).toUtf8();
        const QByteArray id = "msg_" + QByteArray::number(n);
        const QByteArray request = "req_" + QByteArray::number(n);
        const int toolLength = std::uniform_int_distribution<int>(2000, 4000)(random);
        QByteArray out = R"({"parentUuid":"p","isSidechain":false,"userType":"external","cwd":"/home/u/w",)"
                         R"("sessionId":")"
            + session + R"(","version":"2.0.1","type":"user","message":{"role":"user","content":)"
            + R"([{"tool_use_id":"toolu_1","type":"tool_result","content":")" + words(toolLength)
            + R"("}]},"timestamp":")" + timestamp + "\"}\n";
        const auto assistant = [&](qint64 output, const QByteArray& text) {
            return R"({"parentUuid":"p","isSidechain":false,"userType":"external","cwd":"/home/u/w","sessionId":")"
                + session + R"(","version":"2.0.1","type":"assistant","requestId":")" + request
                + R"(","message":{"id":")" + id
                + R"(","type":"message","role":"assistant","model":"claude-sonnet-4-5","content":)"
                + R"([{"type":"text","text":")" + text
                + R"("}],"stop_reason":null,"usage":{"input_tokens":4,"cache_creation_input_tokens":1200,)"
                + R"("cache_read_input_tokens":30000,"cache_creation":{"ephemeral_5m_input_tokens":1200,)"
                + R"("ephemeral_1h_input_tokens":0},"output_tokens":)" + QByteArray::number(output)
                + R"(,"service_tier":"standard"}},"timestamp":")" + timestamp + "\"}\n";
        };
        out += assistant(1, words(500));
        out += assistant(300, words(500));
        out += assistant(300, words(500));
        return out;
    }

    Tree()
    {
        for (int p = 0; p < projects; ++p) {
            const QString project = root + QStringLiteral("/-home-u-project%1").arg(p);
            for (int s = 0; s < sessionsPerProject; ++s) {
                const QByteArray session = QUuid::createUuidV5(QUuid(), QByteArray::number(p * 1000 + s))
                                               .toString(QUuid::WithoutBraces)
                                               .toUtf8();
                const QString main = project + '/' + QString::fromUtf8(session) + ".jsonl";
                const QString agent
                    = project + '/' + QString::fromUtf8(session) + "/subagents/agent-a1.jsonl";
                for (const QString& path : {main, agent}) {
                    QDir().mkpath(QFileInfo(path).path());
                    QByteArray content;
                    while (content.size() < bytesPerFile)
                        content += response(session);
                    QFile file(path);
                    file.open(QIODevice::WriteOnly);
                    file.write(content);
                    bytes += content.size();
                    files.append(path);
                }
            }
        }
    }

    void append(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::Append);
        file.write(response("appended"));
    }
};

Tree& tree()
{
    static Tree instance;
    return instance;
}

void fullScan(benchmark::State& state)
{
    Tree& t = tree();
    ClaudeUsageScanner(t.root).scan(t.now); // warms the file cache
    for (auto _ : state) {
        ClaudeUsageScanner scanner(t.root);
        benchmark::DoNotOptimize(scanner.scan(t.now));
    }
    state.SetBytesProcessed(state.iterations() * t.bytes);
    state.counters["files"] = double(t.files.size());
}
BENCHMARK(fullScan)->Unit(benchmark::kMillisecond)->UseRealTime();

void rescanUnchanged(benchmark::State& state)
{
    Tree& t = tree();
    ClaudeUsageScanner scanner(t.root);
    scanner.scan(t.now);
    for (auto _ : state)
        benchmark::DoNotOptimize(scanner.scan(t.now));
    state.counters["opened"] = double(scanner.lastScanStats().opened);
    state.counters["folders"] = double(scanner.lastScanStats().foldersListed);
}
BENCHMARK(rescanUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

void rescanAfterAppend(benchmark::State& state)
{
    Tree& t = tree();
    ClaudeUsageScanner scanner(t.root);
    scanner.scan(t.now);
    for (auto _ : state) {
        state.PauseTiming();
        t.append(t.files[t.files.size() / 2]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(scanner.scan(t.now));
    }
    state.counters["opened"] = double(scanner.lastScanStats().opened);
    state.counters["folders"] = double(scanner.lastScanStats().foldersListed);
}
BENCHMARK(rescanAfterAppend)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
