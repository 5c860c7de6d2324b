#pragma once

#include <QPointF>
#include <QWidget>

#include <functional>
#include <optional>

namespace pelvane {

// Reports where the pointer is over a drawing and where a press began, each time either changes:
// placed over the area to track (the same size), for scrubbers that show where a click would land
// and charts that show the value under the pointer. It takes the clicks itself. Positions are in its
// own coordinates (y downward), held to its bounds; a drag that leaves it keeps reporting along its
// edge until the release (the press's implicit grab keeps the events coming).
class PointerTracking final : public QWidget {
    Q_OBJECT
public:
    struct State {
        // Where the pointer is; none when it is not over the view.
        std::optional<QPointF> location;
        // Where the current press began; none while no button is held.
        std::optional<QPointF> dragStart;

        friend bool operator==(const State&, const State&) = default;
    };
    using OnChange = std::function<void(const State& state)>;

    explicit PointerTracking(OnChange onChange, QWidget* parent = nullptr);

    const State& state() const { return m_state; }
    // Replaces the receiver; the state stays.
    void setOnChange(OnChange onChange) { m_onChange = std::move(onChange); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF clamped(const QPointF& point) const;
    void setState(State state);

    OnChange m_onChange;
    State m_state;
};

} // namespace pelvane
