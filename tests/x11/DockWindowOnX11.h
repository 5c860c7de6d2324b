#pragma once

#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "support/Patience.h"
#include "x11/X11DockServices.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane::testing {

// A model with the real X11 services of a Dock window, which shows Docks on the X server.
class DockWindowOnX11 : public DockModelTest {
protected:
    static constexpr int x11TimeoutMs = patienceMs;

    X11DockServices ports;

    // The Dock window of `model` around `bar`, laid out and shown on the X server.
    std::unique_ptr<DockWindowController> showDock(DockModel& model, QWidget* bar)
    {
        auto controller = std::make_unique<DockWindowController>(ports.of(model), bar);
        controller->relayout(false);
        controller->panel().orderFront();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&controller->panel()));
        return controller;
    }

    void TearDown() override
    {
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, x11TimeoutMs));
    }
};

} // namespace pelvane::testing
