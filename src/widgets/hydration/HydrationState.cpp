/*
 * Turns an item's text settings into a HydrationState and writes its count back. make() reads the
 * context it is given, while store() and rollOver() look up the item in the model, so a context
 * that has aged does not overwrite newer history. The count, its day and the history belong
 * together: store() writes all three, and rollOver() files a finished day before it calls store()
 * for the new one.
 */
#include "widgets/hydration/HydrationState.h"

#include "core/hydration/Hydration.h"
#include "core/text/StrictInteger.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "platform/LocalTimeZone.h"
#include "widgets/kit/WidgetContext.h"

#include <QTimeZone>

#include <algorithm>

namespace pelvane {

namespace {

const QString countKey = QStringLiteral("count");
const QString dayKey = QStringLiteral("day");
const QString historyKey = QStringLiteral("history");

std::optional<qint64> integer(const WidgetContext& context, const QString& key)
{
    const std::optional<QString> text = context.setting(key);
    return text ? strictInteger(*text) : std::nullopt;
}

// The item's settings as the model holds them now; the context's own without a model.
std::optional<QString> liveSetting(const WidgetContext& context, const QString& key)
{
    if (context.model) {
        if (const std::optional<DockItem> item = context.model->layout().findItem(context.item.id)) {
            const auto found = item->settings.constFind(key);
            // An item found without the key gives nothing; falling back to the context here would
            // bring back a value that has since been removed.
            return found == item->settings.cend() ? std::nullopt : std::optional(*found);
        }
    }
    return context.setting(key);
}

QString today(const WidgetContext& context)
{
    const QDateTime now = context.model ? context.model->clock().now() : QDateTime::currentDateTime();
    return Hydration::dayKey(now, LocalTimeZone::zone());
}

} // namespace

HydrationState HydrationState::make(const WidgetContext& context, const QDateTime& now)
{
    HydrationState state;
    // These names bind to the members by position, not by name: reordering the fields in the
    // struct without this list would silently swap values of the same type.
    auto& [count, goal, interval, isBehind, glass, unit, showsAmount] = state;
    const QTimeZone zone = LocalTimeZone::zone();
    const qint64 stored = std::min(integer(context, countKey).value_or(0), maximumCount);
    count = Hydration::count(stored, context.setting(dayKey), Hydration::dayKey(now, zone));
    goal = std::clamp<qint64>(
        integer(context, QStringLiteral("goal")).value_or(Hydration::defaultGoal), 1, maximumGoal);
    interval = std::min(integer(context, QStringLiteral("remind")).value_or(0), maximumInterval);
    glass = std::clamp<qint64>(integer(context, QStringLiteral("glass")).value_or(Hydration::defaultGlass),
        minimumGlass, maximumGlass);
    const std::optional<QString> unitText = context.setting(QStringLiteral("unit"));
    unit = (unitText ? fromRawName<VolumeUnit>(*unitText) : std::nullopt)
               .value_or(standardVolumeUnit(QLocale()));
    showsAmount = context.setting(QStringLiteral("show")) == QStringLiteral("amount");
    // Comes after count, goal and interval, which it reads through the bindings.
    isBehind = Hydration::isBehind(count, goal, interval, now, zone);
    return state;
}

std::optional<QDateTime> HydrationState::nextDrink(const QDateTime& after) const
{
    // An interval of 0 must not reach the loop below, where the cursor would stay at the start and
    // never end it.
    if (interval <= 0 || count >= goal || isBehind)
        return std::nullopt;
    const QTimeZone zone = LocalTimeZone::zone();
    const QDateTime local = after.toTimeZone(zone);
    const int hour = local.time().hour();
    if (hour < Hydration::dayStartHour || hour >= Hydration::dayEndHour)
        return std::nullopt;
    const std::optional<QDateTime> start
        = Hydration::wallTime(local.date(), QTime(Hydration::dayStartHour, 0), zone);
    if (!start)
        return std::nullopt;
    const qint64 window = qint64(Hydration::windowSeconds);
    const QDateTime end = start->addSecs(window);
    QDateTime cursor = *start;
    while (start->secsTo(cursor) < window) {
        // With an interval of 3 from 09:00 the stairs are 12:00, 15:00 and 18:00; the next, 21:00,
        // is cut to 19:00, which also ends the loop.
        cursor = std::min(cursor.addSecs(interval * 3600), end);
        if (cursor > after && count < Hydration::expected(goal, interval, cursor, zone))
            return cursor;
    }
    return std::nullopt;
}

void HydrationState::store(qint64 count, const WidgetContext& context, std::optional<QString> history)
{
    DockModel* model = context.model;
    if (!model)
        return;
    const QUuid id = context.item.id;
    const QString day = today(context);
    const QString filed = Hydration::recording(
        count, day, history ? history : liveSetting(context, historyKey), Hydration::historyLimit);
    model->setSetting(QString::number(count), countKey, id);
    model->setSetting(day, dayKey, id);
    model->setSetting(filed, historyKey, id);
}

void HydrationState::rollOver(const WidgetContext& context)
{
    if (!context.model)
        return;
    const std::optional<QString> storedDay = liveSetting(context, dayKey);
    if (!storedDay || *storedDay == today(context))
        return;
    const std::optional<QString> countText = liveSetting(context, countKey);
    // A missing or unreadable count is filed as 0, and a negative one is raised to 0.
    const qint64 stored
        = std::clamp<qint64>(countText ? strictInteger(*countText).value_or(0) : 0, 0, maximumCount);
    const QString filed
        = Hydration::recording(stored, *storedDay, liveSetting(context, historyKey), Hydration::historyLimit);
    // The history is handed over because the model's own does not yet hold the day just filed.
    // Afterwards "day" is today, so a second call on the same day returns early.
    store(0, context, filed);
}

} // namespace pelvane
