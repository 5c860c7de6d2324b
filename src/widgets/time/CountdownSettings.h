#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace pelvane {

// What the countdown's tile, menu and editor share: its two options and the time-left texts.
//   "title"   any text; missing or empty shows "Countdown"
//   "target"  the instant counted to, "2025-06-01T08:30:00Z" (IsoInstant); anything else is no target
struct CountdownSettings {
    static inline const QString titleKey = QStringLiteral("title");
    static inline const QString targetKey = QStringLiteral("target");

    // The time left, as a lead and an optional rest: "45m"; "5h" and "20m"; "2d" and "3h"; "Now".
    struct Parts {
        QString lead;
        std::optional<QString> rest;

        friend bool operator==(const Parts&, const Parts&) = default;
    };

    static std::optional<QDateTime> target(const WidgetContext& context);
    static QString title(const WidgetContext& context);
    // "45m", "5h 20m", "2d 3h", or "Now" from the target on. Minutes are rounded up (one second left
    // reads 1m), hours and days then truncated.
    static QString remainingText(const QDateTime& now, const QDateTime& target);
    static Parts remainingParts(const QDateTime& now, const QDateTime& target);
};

} // namespace pelvane
