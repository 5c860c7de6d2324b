#pragma once

#include "platform/EdgeTrigger.h"
#include "platform/Pointer.h"

#include <QList>

#include <optional>
#include <utility>

namespace pelvane {

// An edge trigger whose crossings a test makes by moving the pointer: pointerMoved() tells of the
// pointer coming onto the strip or going off it, as the window system does. A strip shown under the
// pointer, or taken away from under it, tells nothing here. Unavailable when the test says so; then
// nothing is ever told. While `holdsCrossings`, the crossings wait for tellHeldCrossings(), as they
// wait for a program busy meanwhile.
class FakeEdgeTrigger final : public EdgeTrigger {
public:
    explicit FakeEdgeTrigger(const Pointer& pointer)
        : m_pointer(pointer)
    { }

    bool isAvailable() const override { return available; }
    void setArea(const std::optional<QRectF>& area) override
    {
        m_area = available ? area : std::nullopt;
        m_inside = holdsPointer();
    }
    void raise() override { ++raises; }

    std::optional<QRectF> area() const { return m_area; }
    // After a move of the test's pointer.
    void pointerMoved()
    {
        const bool inside = holdsPointer();
        if (inside == m_inside)
            return;
        m_inside = inside;
        if (covered)
            return;
        // Where it came onto the strip; none for going off it.
        const std::optional<QPointF> crossing = inside ? m_pointer.position() : std::nullopt;
        if (holdsCrossings)
            m_held.append(crossing);
        else
            tell(crossing);
    }
    void tellHeldCrossings()
    {
        for (const std::optional<QPointF>& crossing : std::exchange(m_held, {}))
            tell(crossing);
    }

    bool available = true;
    bool holdsCrossings = false;
    // Another window takes the pointer over the strip (a panel the compositing manager draws): no
    // crossing is told.
    bool covered = false;
    int raises = 0;

private:
    void tell(const std::optional<QPointF>& crossing)
    {
        if (crossing)
            emit entered(*crossing);
        else
            emit left();
    }

    bool holdsPointer() const
    {
        const auto position = m_pointer.position();
        return m_area && position && m_area->contains(*position);
    }

    const Pointer& m_pointer;
    std::optional<QRectF> m_area;
    bool m_inside = false;
    QList<std::optional<QPointF>> m_held;
};

} // namespace pelvane
