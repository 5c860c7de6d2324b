#pragma once

#include "core/hydration/VolumeUnit.h"

#include <QDateTime>
#include <QString>

#include <algorithm>

#include <optional>

namespace pelvane {

struct WidgetContext;

// A hydration item's settings read into numbers at one moment, with the writes of its count. Built
// afresh for every use: the item's settings are the only truth.
//
// Keys: "count", "day" and "history" hold today's count, the day it belongs to and the past days;
// "goal", "remind", "glass", "unit" and "show" are options.
struct HydrationState {
    // Hand-edited layouts may hold any number: what is read is kept within these, so that
    // count × glass, goal × glass and interval × 3600 never overflow. Real values read the same.
    static constexpr qint64 maximumCount = 1'000'000;
    static constexpr qint64 maximumGoal = 1'000'000;
    static constexpr qint64 minimumGlass = 50;
    static constexpr qint64 maximumGlass = 1'000'000;
    // Past 10 hours the schedule gives nothing anyway.
    static constexpr qint64 maximumInterval = 24;
    // What a click or the add button counts up to.
    static constexpr qint64 maximumAdded = 99;

    qint64 count = 0;
    qint64 goal = 8;
    // Hours between reminders; 0 or less is off.
    qint64 interval = 0;
    bool isBehind = false;
    qint64 glass = 250;
    VolumeUnit unit = VolumeUnit::metric;
    bool showsAmount = false;

    // The item's settings at `now`, in the system's time zone and the default locale.
    static HydrationState make(const WidgetContext& context, const QDateTime& now);

    // The moment of the next reminder after `after`: the first stair of the schedule still ahead at
    // which the schedule passes the count, or 19:00. None when reminders are off, the goal is
    // reached, the count is already behind, or outside 09:00 to 19:00.
    std::optional<QDateTime> nextDrink(const QDateTime& after) const;

    // The count after one more glass: up to 99, and a larger count (edited by hand) stays.
    qint64 added() const { return count >= maximumAdded ? count : count + 1; }
    qint64 undone() const { return std::max<qint64>(count - 1, 0); }

    // Writes "count", "day" (today by the model's clock) and "history" with today's entry set, in
    // that order. The history is `history` when given, else the item's own.
    static void store(
        qint64 count, const WidgetContext& context, std::optional<QString> history = std::nullopt);
    // Files the stored day's count into the history and starts today at 0, when "day" holds any
    // other day than today. Nothing without a "day".
    static void rollOver(const WidgetContext& context);
};

} // namespace pelvane
