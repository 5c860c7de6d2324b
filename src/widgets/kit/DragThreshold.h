#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>

#include <optional>
#include <utility>

namespace pelvane {

// A left press that becomes a drag once a move with the button held has gone the platform's drag
// distance from it. Any other press, and a release, forget it.
class DragThreshold {
public:
    void press(const QMouseEvent& event)
    {
        m_press.reset();
        if (event.button() == Qt::LeftButton)
            m_press = event.globalPosition();
    }
    // The press's global position at the move that starts the drag (then forgotten); none before.
    std::optional<QPointF> passed(const QMouseEvent& move)
    {
        if (!m_press || !(move.buttons() & Qt::LeftButton))
            return std::nullopt;
        if ((move.globalPosition() - *m_press).manhattanLength() < QApplication::startDragDistance())
            return std::nullopt;
        return std::exchange(m_press, std::nullopt);
    }
    void reset() { m_press.reset(); }

private:
    std::optional<QPointF> m_press;
};

} // namespace pelvane
