#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QAbstractSlider;
class QWidget;

namespace pelvane {

// How the program's own views present themselves to screen readers, beyond what Qt knows of its
// standard widgets. Each call marks a widget before it is first asked for (in its constructor); the
// interfaces are installed with the first call.
namespace Accessibility {

// A button that acts as `role` (a switch as a check box, a choice of a group as a radio button): its
// checked state is read from the button, and its press and toggle actions both click it, so they do
// exactly what a click does.
void setRole(QWidget* button, QAccessible::Role role);

// A widget that shows a text it draws itself is read as that text, asked for afresh each time.
void setShownText(QWidget* widget, std::function<QString()> text);

// A widget whose name is its accessible name followed by the texts shown inside it (texts and
// labels among its visible descendants), joined with ", ": a tile named by its kind and what it
// shows. It acts as `role`.
void setNamedByContent(QWidget* widget, QAccessible::Role role);

// A widget that only pictures something (a preview): read as one image called by its accessible
// name, the parts drawn in it left out.
void setPicture(QWidget* widget);

// A slider whose positions are `stepsPerUnit` times the value it stands for reports that value.
void setValueScale(QAbstractSlider* slider, int stepsPerUnit);

// The texts shown inside `widget`, as setNamedByContent joins them.
QStringList shownTexts(QWidget* widget);

// ---- The bar's tiles -----------------------------------------------------------------------------

// What a tile of the bar does when a screen reader acts on it: what the pointer does.
struct TileActions {
    // Whether a click on the tile does something now, and doing it as the click does; a tile
    // without either has no "Press".
    std::function<bool()> canPress;
    std::function<void()> press;
    // The part of the tile that takes the pointer, in the tile's coordinates (where a screen reader
    // shows the tile, and where its menu opens); the whole tile without it.
    std::function<QRect()> area;
    // The tile is called by its accessible name followed by the texts shown inside it.
    bool namedByContent = false;
};

// A tile of the bar, read as a push button. "Press" does what a click does and "ShowMenu" opens the
// menu a secondary click opens, through the same context-menu event at the middle of the tile's
// area. A tile that lets the pointer through (a collapsed widget), is hidden or is disabled offers
// neither.
void setTile(QWidget* tile, TileActions actions);

// The order in which a screen reader meets the child widgets of `container`: those `order` gives
// first (the ones that are children of it), then the others as Qt keeps them.
void setChildOrder(QWidget* container, std::function<QList<QWidget*>()> order);

} // namespace Accessibility

} // namespace pelvane
