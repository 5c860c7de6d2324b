// What the Dock shows on a real X server with a window manager, with or without a compositing manager
// (scripts/with-x11 --compositor starts one): the screen's own pixels are read back.

#include "dock/bar/DockLabel.h"
#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/window/DockPanel.h"
#include "x11/DockWindowOnX11.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = 5000;
const QColor iconColour(20, 60, 220);

QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 240 && qGreen(pixel) > 240 && qBlue(pixel) > 240;
}

bool isIconColour(QRgb pixel)
{
    return qAbs(qRed(pixel) - iconColour.red()) < 30 && qAbs(qGreen(pixel) - iconColour.green()) < 30
        && qAbs(qBlue(pixel) - iconColour.blue()) < 30;
}

// The Dock as the application makes it, with a spacer and a pinned application whose icon is a plain
// square,
// in front of another application's white window that covers the lower half of the screen.
class DockScreenOnX11 : public DockWindowOnX11 {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        moveTo(QPoint(screen.width() / 2, 10));
        foreign = std::make_unique<ForeignWindow>(
            QRect(0, screen.height() / 2, screen.width(), screen.height() / 2));
        ASSERT_TRUE(foreign->waitUntilMapped());
        foreign->activate();

        QImage icon(128, 128, QImage::Format_ARGB32);
        icon.fill(iconColour);
        ASSERT_TRUE(icon.save(dir.filePath("probe.png")));
        const QString entry = dir.filePath("probe.desktop");
        writeBytes(entry,
            "[Desktop Entry]\nType=Application\nName=Probe\nExec=true\nIcon="
                + dir.filePath("probe.png").toUtf8() + "\n");
        DockSettings settings;
        settings.iconSize = 48;
        settings.magnifiedSize = 96;
        // A spacer first, so that above the bar's start nothing is drawn even while it is magnified.
        model = makeModel({makeItem(DockItem::Kind::spacer()), appItem(entry)}, settings);
        view = new DockView(*model);
        controller
            = std::make_unique<DockWindowController>(DockWindowController::Services {*model, screens, pointer,
                                                         windows, mouse, panelSystem, timers, systemClock},
                view);
        view->setCompositing(controller->panel().isCompositing());
        QObject::connect(
            &controller->panel(), &DockPanel::compositingChanged, view, &DockView::setCompositing);
        controller->relayout(false);
        controller->panel().orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&controller->panel()));
        // The compositing manager the run asks for is running, or none.
        const bool wanted = qEnvironmentVariableIsSet("PELVANE_TEST_COMPOSITOR");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return controller->panel().isCompositing() == wanted; }, timeoutMs));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return controller->panel().paintedRegion().has_value(); }, timeoutMs));
    }

    // The bar in Qt's global coordinates.
    QRect barOnScreen() const { return QRect(view->mapToGlobal(QPoint(0, 0)), view->size()); }
    QPoint tileCentre() const
    {
        EntryView* tile = view->entryViews().at(1);
        return tile->mapToGlobal(tile->rect().center());
    }
    bool isDrawnAt(QPoint global) const
    {
        const auto painted = controller->panel().paintedRegion();
        return painted && painted->contains(controller->panel().mapFromGlobal(global));
    }

    std::unique_ptr<ForeignWindow> foreign;
    std::unique_ptr<DockModel> model;
    DockView* view = nullptr;
    std::unique_ptr<DockWindowController> controller;
};

} // namespace

TEST_F(DockScreenOnX11, DrawsTheMagnifiedIconBeyondTheBarAndLetsClicksThroughWhereNothingIsDrawn)
{
    const QRect bar = barOnScreen();
    // Outside the rounded corner the other window shows, not a black square.
    const QPoint corner = bar.topLeft() + QPoint(1, 1);
    if (const QString shots = qEnvironmentVariable("PELVANE_TEST_SCREENSHOTS"); !shots.isEmpty())
        screenShot().save(shots + "/start.png");
    if (!QTest::qWaitFor([&] { return isWhite(screenShot().pixel(corner)); }, timeoutMs)) {
        ADD_FAILURE() << std::hex << screenShot().pixel(corner) << std::dec << " at " << corner.x() << ","
                      << corner.y() << ", panel " << controller->panel().geometry().y() << " "
                      << controller->panel().geometry().height() << ", bar " << bar.y();
        if (const QString shots = qEnvironmentVariable("PELVANE_TEST_SCREENSHOTS"); !shots.isEmpty())
            screenShot().save(shots + "/failed.png");
    }

    // Hovered, the icon grows above the bar's top edge, and is drawn there.
    moveTo(tileCentre());
    const QPoint aboveTheBar(tileCentre().x(), bar.top() - 6);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->pointer().has_value() && isDrawnAt(aboveTheBar); }, timeoutMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return isIconColour(screenShot().pixel(aboveTheBar)); }, timeoutMs))
        << std::hex << screenShot().pixel(aboveTheBar);
    // So is its name in a dark capsule above it, once faded in.
    auto* label = controller->panel().findChild<DockLabel*>();
    ASSERT_NE(label, nullptr);
    // A point in the capsule beside the text; the label follows its icon while the magnification settles.
    const auto capsule = [&] { return label->mapToGlobal(QPoint(3, label->height() / 2)); };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return label->opacity() == 1 && isDrawnAt(capsule())
                && qGray(screenShot().pixel(capsule())) < 160;
        },
        timeoutMs))
        << "opacity " << label->opacity() << ", drawn " << isDrawnAt(capsule()) << ", pixel " << std::hex
        << screenShot().pixel(capsule()) << ", visible " << label->isVisible();
    if (const QString shots = qEnvironmentVariable("PELVANE_TEST_SCREENSHOTS"); !shots.isEmpty())
        screenShot().save(shots + (controller->panel().isCompositing() ? "/composited.png" : "/plain.png"));

    // 10 points above the bar's top, over the spacer, nothing is drawn: a click there reaches the window
    // below.
    const QPoint emptySpot(bar.left() + 3, bar.top() - 10);
    moveTo(emptySpot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !isDrawnAt(emptySpot); }, timeoutMs));
    EXPECT_TRUE(isWhite(screenShot().pixel(emptySpot)));
    clickAt(emptySpot);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            foreign->pump();
            return foreign->presses() == 1;
        },
        timeoutMs));
}
