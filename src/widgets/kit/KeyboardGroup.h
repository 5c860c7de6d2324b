#pragma once

#include <QList>
#include <QWidget>

#include <optional>

namespace pelvane {

// Buttons the arrow keys step through as one group: a row of choices, a grid of symbols, a column of
// rows. Only arrows pressed without modifiers move the focus; any other key is left to the button.
namespace KeyboardGroup {

struct Step {
    qsizetype index;
    // A step backwards arrives as a Backtab, a step forwards as a Tab.
    Qt::FocusReason reason;
};

// Where an arrow key takes the focus from `index` in a group of `count` items laid out in rows of
// `columns`. Left and Right go to the previous and the next item, mirrored in a right-to-left layout;
// Up and Down go a row up or down, or to the previous and the next item when the group is one row.
// Past the first or the last item the step stays on `index`. None for any other key.
std::optional<Step> step(int key, Qt::KeyboardModifiers modifiers, Qt::LayoutDirection direction,
    qsizetype index, qsizetype count, qsizetype columns);

// One Tab stop for the whole group: the item at `stop`, or the first when `stop` is none of the
// group's. The others take the focus only from the arrows.
template <typename Widget> void setTabStop(const QList<Widget*>& group, qsizetype stop)
{
    if (stop < 0 || stop >= group.size())
        stop = 0;
    for (qsizetype i = 0; i < group.size(); ++i)
        group.at(i)->setFocusPolicy(i == stop ? Qt::TabFocus : Qt::NoFocus);
}

} // namespace KeyboardGroup

} // namespace pelvane
