/*
 * Keeps two optional colours and emits changed() when a setter alters one.
 */
#pragma once

#include "platform/TrayColors.h"

namespace pelvane {

// A tray whose colours the test states.
class FakeTrayColors final : public TrayColors {
public:
    std::optional<QColor> foreground() const override { return m_foreground; }
    std::optional<QColor> background() const override { return m_background; }
    // Counts the request only; the colours stay and changed() is not emitted.
    void refresh() override { ++refreshes; }
    void setForeground(std::optional<QColor> foreground)
    {
        // None equals none, so clearing an unset colour emits nothing.
        if (foreground == m_foreground)
            return;
        m_foreground = foreground;
        emit changed();
    }

    void setBackground(std::optional<QColor> background)
    {
        if (background == m_background)
            return;
        // Stored before the signal, so a directly connected slot reads the new colour.
        m_background = background;
        emit changed();
    }

    int refreshes = 0;

private:
    std::optional<QColor> m_foreground;
    std::optional<QColor> m_background;
};

} // namespace pelvane
