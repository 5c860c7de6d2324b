#pragma once

#include "platform/Screens.h"

namespace pelvane {

// Screens a test sets; setting them announces a change.
class FakeScreens final : public Screens {
public:
    QList<ScreenInfo> screens() const override { return m_screens; }

    void setScreens(QList<ScreenInfo> screens)
    {
        m_screens = std::move(screens);
        emit changed();
    }

private:
    QList<ScreenInfo> m_screens;
};

} // namespace pelvane
