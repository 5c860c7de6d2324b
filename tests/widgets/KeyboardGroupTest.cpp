/*
 * Checks how arrow keys and the Tab key move through a group of widgets. The first test feeds a
 * table of keys, modifiers, layout directions and positions to step, which works on plain numbers
 * and needs no widgets. The second calls setTabStop on real widgets and reads their focus policies
 * back. Neither shows a window or sends a key event.
 */
#include "widgets/kit/KeyboardGroup.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace pelvane {
namespace {

constexpr auto ltr = Qt::LeftToRight;
constexpr auto rtl = Qt::RightToLeft;
// The reason tells which way the key pointed, not whether the index changed: left at the first
// item of a row still expects back, with the index staying 0.
constexpr auto back = Qt::BacktabFocusReason;
constexpr auto ahead = Qt::TabFocusReason;

// A row of three, a grid of 20 in rows of 8 (the last row short) and a column of four.
TEST(KeyboardGroup, ArrowsStepAlongRowsGridsAndColumnsAndHoldAtTheEnds)
{
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        Qt::LayoutDirection direction;
        // The column count gives the shape: 3 of 3 is a row, 1 a column, and 8 with a count of 20
        // makes rows starting at 0, 8 and 16. Down from 11 lands on 19, the last item; down from
        // 13 would be 21, past the end, so it stays at 13.
        qsizetype index, count, columns;
        // Empty means that the key is not taken at all, which differs from holding at an end,
        // where the same index comes back.
        std::optional<qsizetype> next;
        Qt::FocusReason reason;
    } cases[] = {
        {"row: right", Qt::Key_Right, Qt::NoModifier, ltr, 0, 3, 3, 1, ahead},
        {"row: left", Qt::Key_Left, Qt::NoModifier, ltr, 2, 3, 3, 1, back},
        {"row right to left: right goes back", Qt::Key_Right, Qt::NoModifier, rtl, 1, 3, 3, 0, back},
        {"row right to left: left goes on", Qt::Key_Left, Qt::NoModifier, rtl, 1, 3, 3, 2, ahead},
        {"row: up goes back", Qt::Key_Up, Qt::NoModifier, ltr, 1, 3, 3, 0, back},
        {"row right to left: up is not mirrored", Qt::Key_Up, Qt::NoModifier, rtl, 1, 3, 3, 0, back},
        {"row right to left: down is not mirrored", Qt::Key_Down, Qt::NoModifier, rtl, 1, 3, 3, 2, ahead},
        {"row: left holds at the first", Qt::Key_Left, Qt::NoModifier, ltr, 0, 3, 3, 0, back},
        {"row: right holds at the last", Qt::Key_Right, Qt::NoModifier, ltr, 2, 3, 3, 2, ahead},
        {"row right to left: left holds at the last", Qt::Key_Left, Qt::NoModifier, rtl, 2, 3, 3, 2, ahead},
        {"grid: down a row", Qt::Key_Down, Qt::NoModifier, ltr, 3, 20, 8, 11, ahead},
        {"grid: up a row", Qt::Key_Up, Qt::NoModifier, ltr, 11, 20, 8, 3, back},
        {"grid: up holds in the first row", Qt::Key_Up, Qt::NoModifier, ltr, 3, 20, 8, 3, back},
        {"grid: down holds above the short row's gap", Qt::Key_Down, Qt::NoModifier, ltr, 13, 20, 8, 13,
            ahead},
        {"grid: down into the short row", Qt::Key_Down, Qt::NoModifier, ltr, 11, 20, 8, 19, ahead},
        {"grid: left from a row's start ends the row above", Qt::Key_Left, Qt::NoModifier, ltr, 8, 20, 8, 7,
            back},
        {"grid right to left: right from a row's start", Qt::Key_Right, Qt::NoModifier, rtl, 8, 20, 8, 7,
            back},
        {"column: down", Qt::Key_Down, Qt::NoModifier, ltr, 0, 4, 1, 1, ahead},
        {"column: up holds at the first", Qt::Key_Up, Qt::NoModifier, ltr, 0, 4, 1, 0, back},
        {"column: right goes down", Qt::Key_Right, Qt::NoModifier, ltr, 2, 4, 1, 3, ahead},
        {"column right to left: left goes down", Qt::Key_Left, Qt::NoModifier, rtl, 2, 4, 1, 3, ahead},
        {"shift", Qt::Key_Right, Qt::ShiftModifier, ltr, 0, 3, 3, std::nullopt},
        {"control", Qt::Key_Down, Qt::ControlModifier, ltr, 3, 20, 8, std::nullopt},
        {"alt", Qt::Key_Left, Qt::AltModifier, rtl, 1, 3, 3, std::nullopt},
        {"keypad", Qt::Key_Up, Qt::KeypadModifier, ltr, 1, 4, 1, std::nullopt},
        {"tab", Qt::Key_Tab, Qt::NoModifier, ltr, 0, 3, 3, std::nullopt},
        {"space", Qt::Key_Space, Qt::NoModifier, ltr, 0, 3, 3, std::nullopt},
        {"home", Qt::Key_Home, Qt::NoModifier, ltr, 2, 3, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = KeyboardGroup::step(c.key, c.modifiers, c.direction, c.index, c.count, c.columns);
        // Ends the test on a mismatch, so that c.next is not read below when it is empty.
        ASSERT_EQ(step.has_value(), c.next.has_value());
        if (!step)
            continue;
        EXPECT_EQ(step->index, *c.next);
        EXPECT_EQ(step->reason, c.reason);
    }
}

// The Tab key reaches the group at one item only; a stop that is none of the group's falls to the first.
TEST(KeyboardGroup, OneTabStopForTheGroup)
{
    std::vector<std::unique_ptr<QWidget>> owned;
    QList<QWidget*> group;
    for (int i = 0; i < 3; ++i) {
        owned.push_back(std::make_unique<QWidget>());
        group << owned.back().get();
    }
    const struct {
        qsizetype stop;
        qsizetype expected;
    } cases[] = {{1, 1}, {2, 2}, {-1, 0}, {3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        // The same widgets serve all four cases, so a call must also clear the stop set before it:
        // after 1, a stop at 2 has to put item 1 back to NoFocus.
        KeyboardGroup::setTabStop(group, c.stop);
        for (qsizetype i = 0; i < group.size(); ++i)
            EXPECT_EQ(group.at(i)->focusPolicy(), i == c.expected ? Qt::TabFocus : Qt::NoFocus) << i;
    }
}

} // namespace
} // namespace pelvane
