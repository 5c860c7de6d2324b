#pragma once

#include "core/widgets/WidgetKind.h"

#include <QtGlobal>

namespace pelvane {

// Which kinds offer what beyond their bar view. The widget host, the registry, the popout
// controller and the customize page all ask these, so they can never disagree. Bit i of a mask is
// the kind with declaration index i.
struct WidgetKindSets {
    // focusTimer, calendar, reminders, hydration, nowPlaying, battery, systemActivity,
    // networkActivity, storage, aiUsage, weather and stocks.
    static constexpr quint32 popoutMask = 0x33F708;
    // focusTimer, calendar, reminders, hydration, nowPlaying, aiUsage, weather and stocks: a subset
    // of the popout kinds.
    static constexpr quint32 customizableMask = 0x321708;

    // The kind has a popout with its details.
    static constexpr bool hasPopout(WidgetKind kind) { return contains(popoutMask, kind); }
    // The kind has a panel of its own on the popout's customize page.
    static constexpr bool isCustomizable(WidgetKind kind) { return contains(customizableMask, kind); }
    // The customize page is worth offering: the kind has its own panel, or styles to pick from.
    static bool canCustomize(WidgetKind kind);
    // The kind adds items of its own to the widget's context menu: all but clock and airDrop.
    static constexpr bool hasMenuItems(WidgetKind kind)
    {
        return kind != WidgetKind::clock && kind != WidgetKind::airDrop;
    }

private:
    static constexpr bool contains(quint32 mask, WidgetKind kind)
    {
        return (mask >> static_cast<unsigned>(kind)) & 1u;
    }
};

} // namespace pelvane
