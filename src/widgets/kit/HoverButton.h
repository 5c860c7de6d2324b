#pragma once

#include <QAbstractButton>

#include <functional>

namespace pelvane {

class HoverTracker;

// The base of the buttons the popouts draw themselves: no keyboard focus, no system chrome, an
// action run on each click, and a hover flag the pointer sets (without animation) for the drawing.
// A round button takes clicks on its disc only.
class HoverButton : public QAbstractButton {
    Q_OBJECT
public:
    // The corner radius of the focus mark around the button.
    static constexpr qreal focusRadius = 6;

    ~HoverButton() override;
    bool isHovered() const { return m_hovered; }

protected:
    HoverButton(std::function<void()> action, QWidget* parent);

    // Clicks count only inside the circle inscribed in the button.
    void setRound(bool round) { m_round = round; }
    bool hitButton(const QPoint& position) const override;

private:
    HoverTracker* m_tracker;
    bool m_hovered = false;
    bool m_round = false;
};

} // namespace pelvane
