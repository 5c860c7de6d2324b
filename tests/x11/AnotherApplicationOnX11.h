#pragma once

#include "support/X11ActiveWindow.h"
#include "x11/DockWindowOnX11.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace pelvane::testing {

// The Dock's windows beside another application's window, which has the focus before and after what
// a test does with them.
class AnotherApplicationOnX11 : public DockWindowOnX11 {
protected:
    ForeignWindow other {QRect(40, 40, 300, 200)};

    void focusOther()
    {
        // Clicked until the window manager has mapped it and given it the focus.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                clickAt(QPoint(190, 140));
                return activeWindow() == other.id();
            },
            x11TimeoutMs));
    }

    void TearDown() override
    {
        // Qt forgets a hidden focus window without taking the application for inactive; a window of
        // ours that takes the focus and loses it to another application's makes it so again, as the
        // tests after this one expect.
        QWidget probe;
        probe.setGeometry(400, 300, 80, 80);
        probe.show();
        probe.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == probe.windowHandle(); }, x11TimeoutMs));
        focusOther();
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return QGuiApplication::applicationState() == Qt::ApplicationInactive; }, x11TimeoutMs));
        DockWindowOnX11::TearDown();
    }
};

} // namespace pelvane::testing
