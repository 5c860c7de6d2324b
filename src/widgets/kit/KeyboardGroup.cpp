/*
 * Works out from its arguments alone which item an arrow key leads to; moving the focus is left to
 * the caller.
 */
#include "widgets/kit/KeyboardGroup.h"

namespace pelvane::KeyboardGroup {

std::optional<Step> step(int key, Qt::KeyboardModifiers modifiers, Qt::LayoutDirection direction,
    qsizetype index, qsizetype count, qsizetype columns)
{
    if (modifiers != Qt::NoModifier)
        return std::nullopt;
    const qsizetype forward = direction == Qt::RightToLeft ? -1 : 1;
    // Seven items in rows of three: Down from 1 gives 4, while Down from 5 gives 8, past the end,
    // so the returned step stays on 5.
    const qsizetype row = count > columns ? columns : 1;
    qsizetype offset = 0;
    switch (key) {
    case Qt::Key_Left:
        offset = -forward;
        break;
    case Qt::Key_Right:
        offset = forward;
        break;
    case Qt::Key_Up:
        offset = -row;
        break;
    case Qt::Key_Down:
        offset = row;
        break;
    default:
        return std::nullopt;
    }
    const qsizetype next = index + offset;
    return Step {
        next >= 0 && next < count ? next : index, offset < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason};
}

} // namespace pelvane::KeyboardGroup
