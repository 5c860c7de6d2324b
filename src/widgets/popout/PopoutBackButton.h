#pragma once

#include "widgets/kit/HoverButton.h"

#include <functional>

namespace pelvane {

// "Back" with a chevron before it, in the brand colour, at the leading end of a pushed page's top
// bar. It fades a little while the pointer rests on it; its whole rectangle takes the click.
class PopoutBackButton : public HoverButton {
    Q_OBJECT
public:
    static constexpr qreal chevronSize = 11;
    static constexpr int spacing = 2;
    static constexpr qreal hoveredOpacity = 0.75;

    explicit PopoutBackButton(std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace pelvane
