#pragma once

#include "platform/Pointer.h"

namespace pelvane {

// A pointer a test moves and presses by hand.
class FakePointer final : public Pointer {
public:
    std::optional<QPointF> position() const override { return m_position; }
    Qt::MouseButtons pressedButtons() const override { return m_buttons; }

    void moveTo(std::optional<QPointF> position) { m_position = position; }
    void setPressedButtons(Qt::MouseButtons buttons) { m_buttons = buttons; }

private:
    std::optional<QPointF> m_position;
    Qt::MouseButtons m_buttons;
};

} // namespace pelvane
