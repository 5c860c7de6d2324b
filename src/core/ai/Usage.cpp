/*
 * Works out what a usage meter shows at the moment `now`. While session() yields a window, that
 * window gives both the reset and the share left; without one, the summary's running block is
 * measured against the budget. Both texts take their time from minutesLeft(), so they agree on the
 * reset.
 */
#include "core/ai/Usage.h"

#include "core/Texts.h"
#include "core/system/SystemMath.h"
#include "core/text/StrictInteger.h"

#include <algorithm>

namespace pelvane {

qint64 Usage::budgetFrom(const std::optional<QString>& setting)
{
    // Text that strictInteger refuses ends up as none, like an absent setting. The test for above
    // 0 keeps the divisor in left() from being 0.
    const auto value = setting ? strictInteger(*setting) : std::nullopt;
    return value && *value > 0 ? *value : defaultBudget;
}

Usage::Tint Usage::tint(double left)
{
    if (left <= 0.1)
        return Tint::red;
    if (left <= 0.2)
        return Tint::orange;
    return Tint::meterBlue;
}

std::optional<ClaudeLimits::Window> Usage::session() const
{
    // A session window that has reset was reported before the window running now: the file is
    // stale (Claude Code has not reported since, or the status line stopped working), and the
    // transcripts say more than it does.
    if (!limits || !limits->session || limits->session->hasReset(now))
        return std::nullopt;
    return limits->session->current(now);
}

std::optional<ClaudeLimits::Window> Usage::week() const
{
    if (!limits || !limits->week)
        return std::nullopt;
    return limits->week->current(now);
}

std::optional<QDateTime> Usage::resetDate() const
{
    if (const auto window = session())
        return window->resetsAt;
    // A block that ends exactly at `now` is already over, and tokens() then counts 0 for it.
    if (summary && summary->blockResetDate && *summary->blockResetDate > now)
        return summary->blockResetDate;
    return std::nullopt;
}

qint64 Usage::tokens() const
{
    if (!resetDate() || !summary)
        return 0;
    return summary->blockTokens;
}

double Usage::left() const
{
    if (const auto window = session())
        return 1 - window->used;
    // Spending past the budget gives 0, not a negative share: 25 million of 20 million would be
    // -0.25. Without a running block the result is 1.
    return std::max(0.0, 1 - double(tokens()) / double(budget));
}

QString Usage::leftText() const
{
    if (!hasData())
        return QStringLiteral("–");
    return SystemMath::percent(left());
}

std::optional<qint64> Usage::minutesLeft() const
{
    const auto reset = resetDate();
    if (!reset)
        return std::nullopt;
    // The division drops a started minute and the 1 restores it: 59 seconds give 1, and exactly
    // one hour gives 61, shown as 1h 1m.
    return now.msecsTo(*reset) / 60000 + 1;
}

QString Usage::resetText() const
{
    if (!hasData())
        return Text::localized("Reading…");
    const auto minutes = minutesLeft();
    if (!minutes)
        return Text::localized("No active block");
    if (*minutes < 60)
        return Text::localized("Resets in %lldm", {QString::number(*minutes)});
    return Text::localized(
        "Resets in %lldh %lldm", {QString::number(*minutes / 60), QString::number(*minutes % 60)});
}

std::optional<QString> Usage::countdown() const
{
    const auto minutes = minutesLeft();
    if (!minutes)
        return std::nullopt;
    if (*minutes < 60)
        return Text::localized("%lldm", {QString::number(*minutes)});
    return Text::localized("%lldh %lldm", {QString::number(*minutes / 60), QString::number(*minutes % 60)});
}

} // namespace pelvane
