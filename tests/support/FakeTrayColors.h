#pragma once

#include "platform/TrayColors.h"

namespace pelvane {

// A tray whose colour the test states.
class FakeTrayColors final : public TrayColors {
public:
    std::optional<QColor> foreground() const override { return m_foreground; }
    void setForeground(std::optional<QColor> foreground)
    {
        if (foreground == m_foreground)
            return;
        m_foreground = foreground;
        emit changed();
    }

private:
    std::optional<QColor> m_foreground;
};

} // namespace pelvane
