/*
 * Turns the bytes of a limits file into up to two usage windows, each checked on its own, so a
 * malformed one doesn't cost the other. Percentages become fractions and epoch seconds become UTC
 * times while parsing. Whether a window has since run out is not decided here but on each call to
 * current(), against the time the caller gives.
 */
#include "core/ai/ClaudeLimits.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

// Reset times beyond about 30 million years are no dates; keeps the conversion to milliseconds
// within 64 bits.
constexpr double maxSeconds = 1e15;

std::optional<ClaudeLimits::Window> window(const QJsonObject& top, QLatin1StringView key)
{
    const QJsonValue member = top.value(key);
    if (!member.isObject())
        return std::nullopt;
    const QJsonObject object = member.toObject();
    const QJsonValue used = object.value(QLatin1StringView("used_percentage"));
    const QJsonValue resets = object.value(QLatin1StringView("resets_at"));
    if (!used.isDouble() || !resets.isDouble())
        return std::nullopt;
    const double seconds = resets.toDouble();
    // Must come before the rounding below, whose result has to fit 64 bits: the largest accepted
    // value becomes 1e18 milliseconds.
    if (!std::isfinite(seconds) || std::fabs(seconds) > maxSeconds)
        return std::nullopt;
    const QDateTime resetsAt = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000)), Qt::UTC);
    if (!resetsAt.isValid())
        return std::nullopt;
    // 42.5 percent becomes 0.425, and a report of 130 percent is held to 1.
    return ClaudeLimits::Window {std::clamp(used.toDouble() / 100, 0.0, 1.0), resetsAt};
}

} // namespace

ClaudeLimits::Window ClaudeLimits::Window::current(const QDateTime& at) const
{
    // The old reset time is kept, so the result still counts as reset at any later time.
    return hasReset(at) ? Window {0, resetsAt} : *this;
}

std::optional<ClaudeLimits> ClaudeLimits::parse(QByteArrayView bytes, const QDateTime& updatedAt)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();
    ClaudeLimits limits {
        window(top, QLatin1StringView("five_hour")), window(top, QLatin1StringView("seven_day")), updatedAt};
    // One usable window is enough; the other then stays empty.
    if (!limits.session && !limits.week)
        return std::nullopt;
    return limits;
}

} // namespace pelvane
