#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QUuid>

#include <optional>

namespace pelvane {

// A context for a new widget item of `kind`, sized by the bar's rules, without a model (views that
// only draw need none).
inline WidgetContext widgetContext(WidgetKind kind, DockEdge edge, double unit = 48,
    std::optional<WidgetStyle> style = std::nullopt, QMap<QString, QString> settings = {})
{
    const WidgetStyle shown = style.value_or(defaultStyle(kind));
    return WidgetContext {DockItem {QUuid::createUuid(), DockItem::Kind::widget(kind), std::move(settings)},
        nullptr, edge, unit, shown, size(unit, shown, edge)};
}

} // namespace pelvane
