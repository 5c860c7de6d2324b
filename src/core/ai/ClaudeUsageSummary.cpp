#include "core/ai/ClaudeUsageSummary.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <vector>

namespace pelvane {

namespace {

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return sum;
}

void addTo(QMap<QString, qint64>& map, const QString& key, qint64 value)
{
    qint64& entry = map[key];
    entry = saturatingAdd(entry, value);
}

// Tokens per model, with the few model names numbered as they come: records are many, models few,
// and a lookup in a sorted map of texts per record is what a summary would spend its time on.
class ModelSums {
public:
    void add(int model, qint64 tokens)
    {
        if (m_sums.size() <= size_t(model))
            m_sums.resize(size_t(model) + 1, std::nullopt);
        m_sums[size_t(model)] = saturatingAdd(m_sums[size_t(model)].value_or(0), tokens);
    }
    QMap<QString, qint64> map(const QList<QString>& names) const
    {
        QMap<QString, qint64> result;
        for (size_t i = 0; i < m_sums.size(); ++i) {
            if (m_sums[i])
                result.insert(names[qsizetype(i)], *m_sums[i]);
        }
        return result;
    }

private:
    std::vector<std::optional<qint64>> m_sums;
};

// Whether two texts share their characters, as copies of one text do.
bool isSameText(const QString& a, const QString& b)
{
    return a.constData() == b.constData() && a.size() == b.size();
}

// The start of the local whole hour holding `msecs`, found with the offset in force at that
// instant: one zone look-up, and right for zones whose offset is not whole hours.
qint64 hourStart(qint64 msecs, const QTimeZone& zone)
{
    constexpr qint64 hour = 3600 * 1000;
    const qint64 offset = qint64(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC))) * 1000;
    const qint64 local = msecs + offset;
    const qint64 intoHour = ((local % hour) + hour) % hour;
    return msecs - intoHour;
}

// What the time-ordered pass needs of a record, gathered in the records' own order: visiting the
// records themselves in time order would jump through memory.
struct Timed {
    qint64 msecs;
    qint64 tokens;
    qint64 cacheReads;
    int model;
    const ClaudeUsageRecord* record;
};

} // namespace

ClaudeUsageSummary ClaudeUsageSummary::summarize(
    const QList<ClaudeUsageRecord>& records, const QDateTime& now, const QTimeZone& zone)
{
    QList<const ClaudeUsageRecord*> pointers;
    pointers.reserve(records.size());
    for (const ClaudeUsageRecord& record : records)
        pointers.append(&record);
    return summarize(pointers, now, zone);
}

ClaudeUsageSummary ClaudeUsageSummary::summarize(
    const QList<const ClaudeUsageRecord*>& records, const QDateTime& now, const QTimeZone& zone)
{
    const qint64 nowMSecs = now.toMSecsSinceEpoch();
    QHash<QString, int> modelNumbers;
    QList<QString> modelNames;
    std::vector<Timed> timed;
    timed.reserve(size_t(records.size()));
    const QString* lastModel = nullptr;
    int model = 0;
    for (const ClaudeUsageRecord* record : records) {
        const qint64 msecs = record->timestamp.toMSecsSinceEpoch();
        if (msecs > nowMSecs)
            continue;
        // Records mostly share one text per model name: the same text as the record before needs no
        // look-up.
        if (!lastModel || !isSameText(record->model, *lastModel)) {
            const auto number = modelNumbers.constFind(record->model);
            if (number != modelNumbers.cend()) {
                model = *number;
            } else {
                model = int(modelNames.size());
                modelNames.append(record->model);
                modelNumbers.insert(record->model, model);
            }
            lastModel = &record->model;
        }
        timed.push_back({msecs, record->tokens(), record->cacheReadTokens, model, record});
    }
    const auto earlier = [](const Timed& a, const Timed& b) { return a.msecs < b.msecs; };
    if (!std::is_sorted(timed.begin(), timed.end(), earlier))
        std::sort(timed.begin(), timed.end(), earlier);

    ClaudeUsageSummary summary;

    // Day starts from today minus 6 days to tomorrow, by calendar days: a day whose midnight the
    // zone skips starts at its first instant. Records are put in buckets by comparing epoch times
    // with these starts, so no zone is asked per record.
    const QDate today = now.toTimeZone(zone).date();
    struct Bucket {
        qint64 begin = 0;
        qint64 end = 0;
        qsizetype day = -1; // index into summary.days; -1 when the calendar gave no start
    };
    std::optional<qint64> starts[weekLength + 1];
    for (int i = 0; i <= weekLength; ++i) {
        const QDateTime start = today.addDays(i - (weekLength - 1)).startOfDay(zone);
        if (start.isValid())
            starts[i] = start.toMSecsSinceEpoch();
        if (i < weekLength && start.isValid())
            summary.days.append(ClaudeUsageDay(start));
    }
    Bucket buckets[weekLength];
    qsizetype dayIndex = 0;
    for (int i = 0; i < weekLength; ++i) {
        if (!starts[i])
            continue;
        if (starts[i + 1])
            buckets[i] = {*starts[i], *starts[i + 1], dayIndex};
        ++dayIndex;
    }
    const Bucket& todayBucket = buckets[weekLength - 1];

    std::optional<qint64> blockStart;
    qint64 blockTokens = 0;
    qint64 blockCacheReads = 0;
    QSet<QString> sessions;
    ModelSums dayModels[weekLength];
    ModelSums todayModels;

    for (const Timed& entry : timed) {
        const qint64 tokens = entry.tokens;
        const int model = entry.model;

        for (const Bucket& bucket : buckets) {
            if (bucket.day >= 0 && entry.msecs >= bucket.begin && entry.msecs < bucket.end) {
                ClaudeUsageDay& day = summary.days[bucket.day];
                day.tokens = saturatingAdd(day.tokens, tokens);
                day.messages += 1;
                dayModels[bucket.day].add(model, tokens);
                break;
            }
        }

        if (blockStart && entry.msecs < *blockStart + blockLength * 1000) {
            blockTokens = saturatingAdd(blockTokens, tokens);
            blockCacheReads = saturatingAdd(blockCacheReads, entry.cacheReads);
        } else {
            blockStart = hourStart(entry.msecs, zone);
            blockTokens = tokens;
            blockCacheReads = entry.cacheReads;
        }

        if (todayBucket.day >= 0 && entry.msecs >= todayBucket.begin && entry.msecs < todayBucket.end) {
            summary.todayTokens = saturatingAdd(summary.todayTokens, tokens);
            summary.todayCacheReadTokens = saturatingAdd(summary.todayCacheReadTokens, entry.cacheReads);
            summary.todayMessages += 1;
            todayModels.add(model, tokens);
            sessions.insert(entry.record->sessionID);
        }
    }

    for (qsizetype i = 0; i < summary.days.size(); ++i)
        summary.days[i].tokensByModel = dayModels[i].map(modelNames);
    summary.todayTokensByModel = todayModels.map(modelNames);
    summary.todaySessions = sessions.size();
    if (blockStart && *blockStart + blockLength * 1000 > nowMSecs) {
        summary.blockTokens = blockTokens;
        summary.blockCacheReadTokens = blockCacheReads;
        summary.blockResetDate = QDateTime::fromMSecsSinceEpoch(*blockStart + blockLength * 1000, Qt::UTC);
    }
    return summary;
}

QMap<QString, qint64> ClaudeUsageSummary::weekTokensByModel() const
{
    QMap<QString, qint64> week;
    for (const ClaudeUsageDay& day : days) {
        for (auto it = day.tokensByModel.cbegin(); it != day.tokensByModel.cend(); ++it)
            addTo(week, it.key(), it.value());
    }
    return week;
}

} // namespace pelvane
