#pragma once

#include "core/ai/ClaudeLimits.h"
#include "core/ai/ClaudeUsageSummary.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pelvane {

// What the AI usage views show, from the latest transcript summary, the latest plan limits, the
// moment drawn and the item's token budget. While the session window Claude Code last reported runs
// its official figures win; before that, and once it has reset without a newer report (a stale
// limits file), the running 5-hour block is measured against the budget.
struct Usage {
    // The item setting holding the tokens allowed per 5-hour block.
    static inline const QString budgetKey = QStringLiteral("budget5h");
    static constexpr qint64 defaultBudget = 20000000;

    // The meter colour for a fraction left.
    enum class Tint { red, orange, meterBlue };

    std::optional<ClaudeUsageSummary> summary;
    std::optional<ClaudeLimits> limits;
    QDateTime now;
    // Always above 0.
    qint64 budget = defaultBudget;

    // A strict decimal integer above 0; anything else, absence included, is the default.
    static qint64 budgetFrom(const std::optional<QString>& setting);
    // Red at 0.1 or less, orange at 0.2 or less, else the meter blue.
    static Tint tint(double left);

    // The official windows as of `now`; no session once the reported one has reset.
    std::optional<ClaudeLimits::Window> session() const;
    std::optional<ClaudeLimits::Window> week() const;
    bool isOfficial() const { return session().has_value(); }
    std::optional<QDateTime> resetDate() const;
    qint64 tokens() const;
    double left() const;
    // "75%", or "–" before anything is known.
    QString leftText() const;
    // "Resets in 1h 1m", "No active block", or "Reading…" before anything is known.
    QString resetText() const;
    // "2m", "1h 1m"; none without a reset.
    std::optional<QString> countdown() const;
    // Whole minutes to the reset, truncated, plus one: the figure the countdown shows.
    std::optional<qint64> minutesLeft() const;

private:
    bool hasData() const { return summary || isOfficial(); }
};

} // namespace pelvane
