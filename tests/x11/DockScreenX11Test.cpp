// What the Dock shows on a real X server with a window manager, with or without a compositing manager
// (scripts/with-x11 --compositor starts one): the screen's own pixels are read back.

#include "dock/bar/DockLabel.h"
#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/bar/IconTile.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "support/Patience.h"
#include "x11/ForeignWindow.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = patienceMs;
// The probe application's file name, its title: 30 characters, far longer than a side Dock's window is wide.
const QByteArray longName = "My-Computer-Files-and-Archives";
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
// square and whose name is long, in front of another application's white window that covers the lower
// half of the screen.
class DockScreenOnX11 : public DockModelTest {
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
        const QString entry = dir.filePath(QString::fromUtf8(longName) + ".desktop");
        writeBytes(entry,
            "[Desktop Entry]\nType=Application\nName=" + longName
                + "\nExec=true\nIcon=" + dir.filePath("probe.png").toUtf8() + "\n");
        DockSettings settings;
        settings.iconSize = 48;
        settings.magnifiedSize = 96;
        // A spacer first, so that above the bar's start nothing is drawn even while it is magnified.
        model = makeModel({makeItem(DockItem::Kind::spacer()), appItem(entry)}, settings);
        view = new DockView(*model);
        controller = std::make_unique<DockWindowController>(ports.of(*model), view);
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

    void TearDown() override
    {
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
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

    X11DockServices ports;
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
        [&] { return label->opacity() == 1 && qGray(screenShot().pixel(capsule())) < 160; }, timeoutMs))
        << "opacity " << label->opacity() << ", pixel " << std::hex << screenShot().pixel(capsule())
        << ", visible " << label->isVisible();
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

TEST_F(DockScreenOnX11, ALongNameShowsWholeBesideTheBarOnEveryEdgeAndTheBarTakesNoClickWhereItWas)
{
    ASSERT_EQ(longName.size(), 30);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Beside a side Dock the names lie over the upper half too: another window covers it.
    ForeignWindow upper(QRect(0, 0, screen.width(), screen.height() / 2));
    ASSERT_TRUE(upper.waitUntilMapped());
    const QPoint away(screen.width() / 2, screen.height() / 3);

    for (const DockEdge edge : {DockEdge::left, DockEdge::bottom, DockEdge::right}) {
        SCOPED_TRACE(rawName(edge).toStdString());
        moveTo(away);
        model->editLayout([&](DockLayout& layout) { layout.settings.edge = edge; });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QRect panel = controller->panel().geometry();
                const QRectF bar = view->barRect();
                return isHorizontal(edge) == (panel.width() > panel.height())
                    && isHorizontal(edge) == (bar.width() > bar.height())
                    && !controller->panel().isAnimating()
                    && controller->panel().geometry().contains(tileCentre());
            },
            timeoutMs));

        moveTo(tileCentre());
        auto* label = view->entryViews().at(1)->tile()->label();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                label = view->entryViews().at(1)->tile()->label();
                return label && label->opacity() == 1;
            },
            timeoutMs));
        ASSERT_EQ(label->title(), QString::fromUtf8(longName));
        // The whole capsule is on the screen, at its natural size, and dark at both of its ends: the end
        // away from the bar lies beyond a side Dock's window.
        const QRect frame = label->geometry();
        EXPECT_EQ(frame.size(), label->sizeHint());
        EXPECT_TRUE(screen.contains(frame));
        const QPoint nearEnd = label->mapToGlobal(QPoint(4, label->height() / 2));
        const QPoint farEnd = label->mapToGlobal(QPoint(label->width() - 5, label->height() / 2));
        const QPoint farTip = edge == DockEdge::right ? nearEnd : farEnd;
        if (!isHorizontal(edge)) {
            EXPECT_FALSE(controller->panel().geometry().contains(farTip));
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage shot = screenShot();
                return qGray(shot.pixel(nearEnd)) < 160 && qGray(shot.pixel(farEnd)) < 160;
            },
            timeoutMs))
            << std::hex << screenShot().pixel(nearEnd) << " " << screenShot().pixel(farEnd);
        if (const QString shots = qEnvironmentVariable("PELVANE_TEST_SCREENSHOTS"); !shots.isEmpty()) {
            screenShot().save(shots + "/label-" + rawName(edge)
                + (controller->panel().isCompositing() ? "-composited.png" : "-plain.png"));
        }

        // Outside its capsule the label's window is not drawn at all.
        EXPECT_TRUE(isWhite(screenShot().pixel(label->mapToGlobal(QPoint(0, 0)))));
        const auto reachesTheWindowBelow = [&](const auto& click) {
            const int before = upper.presses() + foreign->presses();
            click();
            return QTest::qWaitFor(
                [&] {
                    upper.pump();
                    foreign->pump();
                    return upper.presses() + foreign->presses() == before + 1;
                },
                timeoutMs);
        };
        // The label takes no click while it shows: a click on its capsule reaches the window below.
        EXPECT_TRUE(reachesTheWindowBelow([&] {
            moveAndClickAt(farTip);
            EXPECT_TRUE(label->isVisible());
        })) << "on the label at "
            << farTip.x() << "," << farTip.y();
        // Nor does the Dock's window where the label was, once it has gone.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !label->isVisible(); }, timeoutMs));
        EXPECT_TRUE(reachesTheWindowBelow([&] {
            xdotool({"click", "1"});
        })) << "at "
            << farTip.x() << "," << farTip.y();
    }
}
