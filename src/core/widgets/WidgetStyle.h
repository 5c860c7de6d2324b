#pragma once

#include "core/items/DockItem.h"
#include "core/settings/DockEdge.h"
#include "core/widgets/WidgetKind.h"
#include "core/widgets/WidgetSize.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <set>

namespace pelvane {

// One layout a widget kind can take. Its id is stored in the item's "style" setting and means
// something only together with the kind: several kinds have a "numbers" or a "bars" style.
struct WidgetStyle {
    QString id;
    QString title;
    // Length along a bottom bar, as a multiple of the row height.
    double width = 1;
    // Length along a left or right bar, as a multiple of the column width.
    double verticalHeight = 1;
    // The old sizes that items stored before styles map to this style.
    std::set<WidgetSize> legacy;

    // The item setting that names the style, and the one that held the size before styles existed.
    static inline const QString settingKey = QStringLiteral("style");
    static inline const QString legacySizeKey = QStringLiteral("size");

    friend bool operator==(const WidgetStyle&, const WidgetStyle&) = default;
};

size_t qHash(const WidgetStyle& style, size_t seed = 0);

// The kind's styles, titles in the current language; the first one is the default.
QList<WidgetStyle> styles(WidgetKind kind);
WidgetStyle defaultStyle(WidgetKind kind);
// The first style of the kind with exactly this id, else the default style.
WidgetStyle style(WidgetKind kind, QStringView id);

// Size rules shared by every widget kind. A unit (the icon size the bar uses) of 32 points or less
// counts as 32.
inline constexpr double widgetMinimumUnit = 32;
inline constexpr double widgetHeightFactor = 1.25;
inline constexpr double widgetColumnFactor = 1.6;

// A widget's height on a bottom bar, and the reference length of every widget view: the unit
// times 1.25, rounded to whole points.
double rowHeight(double unit);
// A widget's width on a left or right bar: the unit times 1.6, rounded to whole points.
double columnWidth(double unit);
// Width and height in points of a widget in that style on that edge. Along a bottom bar it is
// rowHeight tall and the style's width times as wide; along a side it is columnWidth wide and the
// style's verticalHeight times as tall; both rounded to whole points.
QSizeF size(double unit, const WidgetStyle& style, DockEdge edge);

// The style a widget item is shown in: the style its "style" setting names, or else the style an
// old "size" setting maps to, or else the kind's default. Items that are not widgets give the
// clock's default style.
WidgetStyle widgetStyle(const DockItem& item);

} // namespace pelvane
