#pragma once

#include "platform/ScreenCoordinates.h"
#include "platform/Screens.h"

namespace pelvane {

// Screens a test sets; setting them announces a change. A screen given without its device pixels has
// one pixel a point, the first screen's top-left corner at the desktop's origin.
class FakeScreens final : public Screens {
public:
    QList<ScreenInfo> screens() const override { return m_screens; }

    void setScreens(QList<ScreenInfo> screens)
    {
        if (!screens.isEmpty()) {
            const ScreenCoordinates pixels(QRectF(QPointF(), screens.first().frame.size()));
            for (ScreenInfo& screen : screens) {
                if (screen.pixels.isNull())
                    screen.pixels = pixels.fromScreen(screen.frame).toRect();
            }
        }
        m_screens = std::move(screens);
        emit changed();
    }

private:
    QList<ScreenInfo> m_screens;
};

} // namespace pelvane
