#pragma once

#include "dock/bar/EdgeFade.h"
#include "widgets/kit/Spring.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace pelvane {

// The area that holds the bar's entry views. On a bar that fits it covers the whole room of the bar
// and shows the entries as they are placed. On a bar longer than the room it may take it becomes the
// scrolling strip: it shows only its viewport along the bar, fades the content out at an end that
// has more beyond it, and turns scrolling along the bar into a new scroll position. The entries keep
// their views in both forms.
class ScrollStrip final : public QWidget {
    Q_OBJECT
public:
    // The room the magnified icons and their labels grow into, beyond a unit magnified by 1.
    static constexpr qreal headroomExtra = 44;
    // How far one press of an arrow scrolls, of the viewport.
    static constexpr qreal arrowStep = 0.8;
    // The spring with which an arrow scrolls.
    static constexpr Spring scrollSpring {0.5, 0.85};
    // How many points one notch of a mouse wheel scrolls.
    static constexpr qreal pointsPerWheelNotch = 60;

    // The length along the bar of the viewport of a bar at its longest: what the arrows and the
    // resize handle leave.
    static qreal viewportLength(qreal maxLength);
    // The bar's size across: the unit, or the thickest widget when thicker, with the padding on
    // both sides.
    static qreal thickness(qreal unit, std::optional<qreal> widgetThickness);
    // The room beyond the bar into which magnified icons grow.
    static qreal headroom(qreal unit, qreal maxScale);
    // Where an arrow press scrolls: `direction` (-1 or +1) steps of 0.8 viewports from `offset`,
    // kept from 0 to the end of content `length` points long.
    static qreal stepTarget(qreal offset, qreal direction, qreal length, qreal viewport);

    explicit ScrollStrip(QWidget* parent = nullptr);

    // Scrolling (with the fade) or showing everything.
    bool isScrolling() const { return m_scrolling; }
    void setScrolling(bool scrolling);
    const EdgeFade& fade() const { return m_fade; }
    void setFade(const EdgeFade& fade);

    // Told the distance of a scroll along the bar, in points toward the end, while scrolling.
    void setOnScroll(std::function<void(qreal)> onScroll) { m_onScroll = std::move(onScroll); }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    class FadeEffect;

    bool m_scrolling = false;
    EdgeFade m_fade;
    FadeEffect* m_effect = nullptr;
    std::function<void(qreal)> m_onScroll;
};

} // namespace pelvane
