#pragma once

#include "core/widgets/WidgetKind.h"
#include "core/widgets/WidgetStyle.h"

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <optional>

namespace pelvane {

// A widget dragged out of the widget gallery. The drag carries only the plain text
// "pelvane-widget:" + the kind's stored name + ":" + the style's id.
struct WidgetDrag {
    static constexpr QLatin1String prefix {"pelvane-widget:"};

    WidgetKind kind = WidgetKind::clock;
    WidgetStyle style;

    // The widget a drag text names: after the prefix, the pieces between colons (empty ones
    // skipped) must be exactly a kind's stored name and a style id. A style id the kind does not
    // have gives its default style. Any other text gives none. Pure; safe on any thread.
    static std::optional<WidgetDrag> parse(QStringView text);
    // The drag text of a kind in one of its styles, which parse() reads back.
    static QString format(WidgetKind kind, const WidgetStyle& style);

    friend bool operator==(const WidgetDrag&, const WidgetDrag&) = default;
};

} // namespace pelvane
