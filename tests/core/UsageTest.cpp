/*
 * Checks how Usage turns a scanned token block and the official limits into tokens, share left,
 * reset text, countdown and colour. An official session that has not reset yet wins over the
 * block, the block counts while its reset lies ahead, and otherwise the budget reads as full. Both
 * sources are built by small helpers relative to one fixed time, so the expected texts do not
 * depend on the clock.
 */
#include "core/ai/Usage.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace pelvane;

namespace {

const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// Without endsInSeconds the reset date stays unset, which Usage reads as no running block: the
// 7000 tokens then show as 0.
ClaudeUsageSummary block(qint64 tokens, std::optional<qint64> endsInSeconds)
{
    ClaudeUsageSummary summary;
    summary.blockTokens = tokens;
    if (endsInSeconds)
        summary.blockResetDate = now.addSecs(*endsInSeconds);
    return summary;
}

ClaudeLimits limits(
    std::optional<ClaudeLimits::Window> session, std::optional<ClaudeLimits::Window> week = {})
{
    return {session, week, now.addSecs(-30)};
}

TEST(Usage, FiguresFromTheBlockOrTheOfficialSession)
{
    // The countdown is the whole minutes to the reset plus one: 17900 s are 298 whole minutes, so
    // it reads 299, or "4h 59m", and 3600 s read "1h 1m". A reset at exactly now counts as past,
    // for the block as for the session.
    const struct {
        const char* name;
        std::optional<ClaudeUsageSummary> summary;
        std::optional<ClaudeLimits> limits;
        bool official;
        qint64 tokens;
        double left;
        const char* leftText;
        const char* resetText;
        std::optional<QString> countdown;
        Usage::Tint tint;
    } cases[] = {
        {"nothing known yet", {}, {}, false, 0, 1, "–", "Reading…", {}, Usage::Tint::meterBlue},
        {"no running block", block(7000, {}), {}, false, 0, 1, "100%", "No active block", {},
            Usage::Tint::meterBlue},
        {"a block ended at now", block(7000, 0), {}, false, 0, 1, "100%", "No active block", {},
            Usage::Tint::meterBlue},
        {"a quarter used, 90 s to go", block(5000000, 90), {}, false, 5000000, 0.75, "75%", "Resets in 2m",
            "2m", Usage::Tint::meterBlue},
        {"exactly an hour to go", block(16000000, 3600), {}, false, 16000000, 0.2, "20%", "Resets in 1h 1m",
            "1h 1m", Usage::Tint::orange},
        {"past the budget", block(30000000, 17900), {}, false, 30000000, 0, "0%", "Resets in 4h 59m",
            "4h 59m", Usage::Tint::red},
        {"official session, nothing scanned", {}, limits(ClaudeLimits::Window {0.42, now.addSecs(3 * 3600)}),
            true, 0, 0.58, "58%", "Resets in 3h 1m", "3h 1m", Usage::Tint::meterBlue},
        {"a session window that has reset is stale: the block counts again", block(5000000, 90),
            limits(ClaudeLimits::Window {0.9, now}), false, 5000000, 0.75, "75%", "Resets in 2m", "2m",
            Usage::Tint::meterBlue},
        {"a stale session and no block", block(5000000, {}),
            limits(ClaudeLimits::Window {0.9, now.addSecs(-60)}), false, 0, 1, "100%", "No active block", {},
            Usage::Tint::meterBlue},
        {"a week window alone is no session", block(5000000, 90),
            limits({}, ClaudeLimits::Window {0.9, now.addDays(2)}), false, 5000000, 0.75, "75%",
            "Resets in 2m", "2m", Usage::Tint::meterBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shares follow from a default budget of 20000000: 5000000 tokens leave 0.75, and
        // 30000000 leave 0 rather than a negative share.
        const Usage usage {c.summary, c.limits, now, Usage::defaultBudget};
        EXPECT_EQ(usage.isOfficial(), c.official);
        EXPECT_EQ(usage.tokens(), c.tokens);
        // The tolerance covers binary rounding, as in 1 - 0.42.
        EXPECT_NEAR(usage.left(), c.left, 1e-12);
        EXPECT_EQ(usage.leftText(), QString::fromUtf8(c.leftText));
        EXPECT_EQ(usage.resetText(), QString::fromUtf8(c.resetText));
        EXPECT_EQ(usage.countdown(), c.countdown);
        EXPECT_EQ(Usage::tint(usage.left()), c.tint);
    }
}

TEST(Usage, WeekWindowFollowsItsResetToo)
{
    // The reset equals now, so the used share drops from 0.3 to 0 while the window and its date
    // remain.
    const Usage usage {{}, limits({}, ClaudeLimits::Window {0.3, now}), now, Usage::defaultBudget};
    EXPECT_EQ(usage.week(), (ClaudeLimits::Window {0, now}));
}

TEST(Usage, TintBoundariesBelongToTheWorseColour)
{
    EXPECT_EQ(Usage::tint(0.1), Usage::Tint::red);
    EXPECT_EQ(Usage::tint(0.15), Usage::Tint::orange);
    EXPECT_EQ(Usage::tint(0.2), Usage::Tint::orange);
    // Orange still takes in 0.2 itself, so blue begins just above it.
    EXPECT_EQ(Usage::tint(0.2001), Usage::Tint::meterBlue);
}

TEST(Usage, BudgetIsAStrictPositiveInteger)
{
    // A plus sign is accepted but a leading blank is not. Twenty nines do not fit in qint64, so
    // they fall back to the default like zero, negatives and plain text.
    const struct {
        std::optional<QString> setting;
        qint64 budget;
    } cases[] = {
        {"+5", 5},
        {"5000000", 5000000},
        {" 5", Usage::defaultBudget},
        {"0", Usage::defaultBudget},
        {"-3", Usage::defaultBudget},
        {"abc", Usage::defaultBudget},
        {"", Usage::defaultBudget},
        {"99999999999999999999", Usage::defaultBudget},
        {std::nullopt, Usage::defaultBudget},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(none)").toStdString());
        EXPECT_EQ(Usage::budgetFrom(c.setting), c.budget);
    }
}

} // namespace
