#include "core/widgets/WidgetKind.h"

#include "core/Texts.h"

namespace pelvane {

QString title(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::clock:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Clock"));
    case WidgetKind::worldClock:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "World Clock"));
    case WidgetKind::stopwatch:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Stopwatch"));
    case WidgetKind::focusTimer:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Focus Timer"));
    case WidgetKind::quickTimer:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Timer"));
    case WidgetKind::timeProgress:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Time Progress"));
    case WidgetKind::countdown:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Countdown"));
    case WidgetKind::alarm:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Alarm"));
    case WidgetKind::calendar:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Calendar"));
    case WidgetKind::reminders:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Reminders"));
    case WidgetKind::hydration:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Hydration"));
    case WidgetKind::note:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Note"));
    case WidgetKind::nowPlaying:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Now Playing"));
    case WidgetKind::battery:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Batteries"));
    case WidgetKind::systemActivity:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "System Activity"));
    case WidgetKind::networkActivity:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Network Activity"));
    case WidgetKind::storage:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Storage"));
    case WidgetKind::aiUsage:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "AI Usage"));
    case WidgetKind::shortcut:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Shortcut"));
    case WidgetKind::airDrop:
        return QStringLiteral("AirDrop");
    case WidgetKind::weather:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Weather"));
    case WidgetKind::stocks:
        return Text::localized(QT_TRANSLATE_NOOP("pelvane", "Stocks"));
    }
    return {};
}

WidgetCategory category(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::clock:
    case WidgetKind::worldClock:
    case WidgetKind::stopwatch:
    case WidgetKind::focusTimer:
    case WidgetKind::quickTimer:
    case WidgetKind::timeProgress:
    case WidgetKind::countdown:
    case WidgetKind::alarm:
        return WidgetCategory::clocks;
    case WidgetKind::calendar:
        return WidgetCategory::calendar;
    case WidgetKind::reminders:
    case WidgetKind::hydration:
        return WidgetCategory::reminders;
    case WidgetKind::note:
        return WidgetCategory::notes;
    case WidgetKind::nowPlaying:
        return WidgetCategory::media;
    case WidgetKind::battery:
    case WidgetKind::systemActivity:
    case WidgetKind::networkActivity:
    case WidgetKind::storage:
    case WidgetKind::aiUsage:
    case WidgetKind::shortcut:
    case WidgetKind::airDrop:
        return WidgetCategory::system;
    case WidgetKind::weather:
        return WidgetCategory::weather;
    case WidgetKind::stocks:
        return WidgetCategory::stocks;
    }
    return WidgetCategory::system;
}

} // namespace pelvane
