#pragma once

#include <QAccessible>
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

} // namespace Accessibility

} // namespace pelvane
