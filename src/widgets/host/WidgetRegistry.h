#pragma once

#include "core/widgets/WidgetKind.h"
#include "widgets/kit/WidgetContext.h"

class QMenu;
class QWidget;

namespace pelvane {

class CustomizeView;
class PopoutView;
class WidgetView;

// The one place that knows which view serves each widget kind. The switches only build views from
// the context; they read nothing from the model. Whoever shows a view keeps it and hands it each
// new context rather than asking again.
struct WidgetRegistry {
    // The widget as the bar shows it; every kind has one.
    static WidgetView* view(WidgetKind kind, const WidgetContext& context, QWidget* parent = nullptr);
    // Adds the kind's own items to the widget's context menu (none for clock and airDrop).
    static void addMenuItems(WidgetKind kind, const WidgetContext& context, QMenu& menu);
    // The root of the kind's popout; null for kinds without one.
    static PopoutView* popout(WidgetKind kind, const WidgetContext& context, QWidget* parent = nullptr);
    // The kind's own customize panel; null for kinds without one.
    static CustomizeView* customize(WidgetKind kind, const WidgetContext& context, QWidget* parent = nullptr);
};

} // namespace pelvane
