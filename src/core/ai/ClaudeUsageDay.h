#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

namespace pelvane {

// One calendar day of usage: its records' tokens, their count, and the tokens per model.
struct ClaudeUsageDay {
    // The first instant of the day.
    QDateTime date;
    qint64 tokens = 0;
    qint64 messages = 0;
    QMap<QString, qint64> tokensByModel;

    ClaudeUsageDay() = default;
    explicit ClaudeUsageDay(QDateTime date)
        : date(std::move(date))
    { }

    friend bool operator==(const ClaudeUsageDay&, const ClaudeUsageDay&) = default;
};

} // namespace pelvane
