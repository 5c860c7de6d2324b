#include "widgets/kit/HoverTracker.h"
#include "widgets/popout/PopoutButton.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;

namespace {

// A panel of two buttons, each with a tracker behind it. (That the reports come also while the
// application is inactive is seen on a real X server: the offscreen platform activates every window.)
struct TwoButtonPanel {
    TwoButtonPanel()
    {
        auto* layout = new QHBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(300, 80);
        new HoverTracker(first, [this](bool inside) { reports << QStringLiteral("first %1").arg(inside); });
        secondTracker = new HoverTracker(
            second, [this](bool inside) { reports << QStringLiteral("second %1").arg(inside); });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // A press that an earlier test in this process left unreleased would make every move below
        // a drag, which enters no other view: let go of what is still held first.
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (QGuiApplication::mouseButtons().testFlag(button))
                QTest::mouseRelease(&window, button, {}, QPoint(150, 2));
        }
        QTest::mouseMove(&window, QPoint(150, 2)); // between the buttons, over neither
        reports.clear();
    }

    QWidget window;
    QPushButton* first = new QPushButton(QStringLiteral("First"));
    QPushButton* second = new QPushButton(QStringLiteral("Second"));
    HoverTracker* secondTracker = nullptr;
    QStringList reports;
};

} // namespace

TEST(HoverTracker, ReportsEnteringAndLeavingEachViewToItsOwnOwner)
{
    TwoButtonPanel panel;

    QTest::mouseMove(panel.first, panel.first->rect().center());
    QTest::mouseMove(panel.second, panel.second->rect().center());
    QTest::mouseMove(panel.second, panel.second->rect().center() + QPoint(3, 0)); // inside still: no report
    QTest::mouseMove(&panel.window, QPoint(150, 2));

    EXPECT_EQ(panel.reports, QStringList({"first 1", "first 0", "second 1", "second 0"}));
}

TEST(HoverTracker, NeverTakesTheClickFromTheViewItWatches)
{
    TwoButtonPanel panel;
    QSignalSpy clicks(panel.first, &QPushButton::clicked);
    QTest::mouseMove(panel.first, panel.first->rect().center());
    QTest::mouseClick(panel.first, Qt::LeftButton, {}, panel.first->rect().center());
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(panel.reports, QStringList({"first 1"}));
}

TEST(HoverTracker, AReplacedActionAloneGetsTheNextReports)
{
    TwoButtonPanel panel;
    QStringList redrawn;
    panel.secondTracker->setAction([&](bool inside) { redrawn << QStringLiteral("redrawn %1").arg(inside); });
    QTest::mouseMove(panel.second, panel.second->rect().center());
    QTest::mouseMove(&panel.window, QPoint(150, 2));
    EXPECT_TRUE(panel.reports.isEmpty());
    EXPECT_EQ(redrawn, QStringList({"redrawn 1", "redrawn 0"}));
}

TEST(HoverTracker, ReportsAlsoAfterAnEarlierPressThatWasNeverReleased)
{
    {
        QWidget leftOver;
        leftOver.resize(100, 100);
        leftOver.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&leftOver));
        QTest::mousePress(&leftOver, Qt::LeftButton, {}, QPoint(50, 50));
    }
    TwoButtonPanel panel;
    QTest::mouseMove(panel.first, panel.first->rect().center());
    QTest::mouseMove(&panel.window, QPoint(150, 2));
    EXPECT_EQ(panel.reports, QStringList({"first 1", "first 0"}));
}

// A popout button that goes while the pointer is on it (a row fading out under the pointer) hears of
// the pointer leaving while it is still whole.
TEST(HoverTracker, AButtonDeletedUnderThePointerIsLeftWhileWhole)
{
    QWidget window;
    window.resize(300, 80);
    auto* button = new PopoutButton(
        QStringLiteral("Open"), std::nullopt, false, [] {}, &window);
    button->setGeometry(10, 10, 200, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseMove(button, button->rect().center());
    ASSERT_TRUE(button->isHovered());
    delete button;
    QTest::mouseMove(&window, QPoint(250, 70));
}
