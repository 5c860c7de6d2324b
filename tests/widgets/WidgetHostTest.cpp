/*
 * Checks a widget's host in the dock through what can be seen from outside: its context menu,
 * corner radius, collapsed size, and how it tells a click from a drag. Each test makes an item, a
 * model that holds it and a host over the two, acts through menu actions, model changes or mouse
 * events, and reads the result back from the model, the host or the popout controller. The host is
 * handed no controller, so the fixture has to register a shared one before a host is made and
 * withdraw it at the end.
 */
#include "widgets/host/WidgetHost.h"

#include "dock/MenuInspection.h"
#include "model/DockModelFixture.h"
#include "support/FakePopoutServices.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/RoundedClip.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/time/FocusTimer.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

class WidgetHostTest : public DockModelTest {
protected:
    FakePopoutServices doubles;
    // Declared after the doubles because it is built from their services, and so destroyed before
    // them.
    WidgetPopoutController popouts {doubles.services()};

    WidgetHostTest()
    {
        // A fixed bar along the bottom edge, 800 by 70, so that a popout always has something to
        // be placed against.
        popouts.setVisibleBar([] {
            return std::optional(VisibleBar {QRectF(0, 0, 800, 70), DockEdge::bottom});
        });
        WidgetPopoutController::setShared(&popouts);
    }
    ~WidgetHostTest() override
    {
        // Close first, then withdraw the shared pointer while the controller still exists, then
        // delete what was left to deleteLater, since no event loop runs here to do it.
        popouts.close();
        WidgetPopoutController::setShared(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        // A move carries no button of its own, only the ones held, while a press or release names
        // the left one. A release therefore passes NoButton as held. Delivery is synchronous, so
        // expectations can follow at once.
        QMouseEvent event(type, at, target->mapToGlobal(at),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(WidgetHostTest, MenusHoldDetailsKindItemsStylesAndActionsAsTheKindHasThem)
{
    // Separators are compared as the menu holds them, even where a section is empty: airDrop
    // starts with one, and stopwatch has two in a row because it has no Style entry between them.
    const struct {
        WidgetKind kind;
        QStringList entries;
    } cases[] = {
        {WidgetKind::clock, {"Style >", "-", "Duplicate", "Remove Widget"}},
        {WidgetKind::stopwatch, {"Lap", "Reset", "-", "-", "Duplicate", "Remove Widget"}},
        {WidgetKind::airDrop, {"-", "Duplicate", "Remove Widget"}},
        {WidgetKind::weather,
            {"Show Details", "-", "Change Location…", "Use Current Location", "Unit >", "Refresh",
                "Open Weather", "-", "Style >", "-", "Duplicate", "Remove Widget"}},
        {WidgetKind::stocks,
            {"Show Details", "-", "Edit Watchlist…", "Refresh", "Open in Stocks", "-", "Style >", "-",
                "Duplicate", "Remove Widget"}},
        {WidgetKind::calendar,
            {"Show Details", "-", "Open Calendar", "No calendar service", "Include All-Day Events", "-",
                "Style >", "-", "Duplicate", "Remove Widget"}},
        {WidgetKind::reminders,
            {"Show Details", "-", "No calendar service", "Open Reminders", "-", "Style >", "-", "Duplicate",
                "Remove Widget"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.kind).toStdString());
        const DockItem item = widgetItem(c.kind);
        const auto model = makeModel({item});
        WidgetHost host(item, *model);
        const auto menu = host.makeMenu();
        EXPECT_EQ(menuEntries(*menu), c.entries);
    }
}

TEST_F(WidgetHostTest, ChoosingAStyleWritesItAndDropsTheLegacySize)
{
    // An item from before styles: its legacy size picks the style that is checked.
    const DockItem clock = widgetItem(WidgetKind::clock, {{QStringLiteral("size"), QStringLiteral("small")}});
    const auto model = makeModel({clock});
    WidgetHost host(clock, *model);
    const auto menu = host.makeMenu();
    const WidgetStyle shown = widgetStyle(clock);
    QAction* checked = menuAction(*menu, "Style/" + shown.title);
    ASSERT_NE(checked, nullptr);
    EXPECT_TRUE(checked->isChecked());
    for (const WidgetStyle& other : styles(WidgetKind::clock)) {
        QAction* entry = menuAction(*menu, "Style/" + other.title);
        // One style of several: the menu draws radio marks.
        ASSERT_NE(entry->actionGroup(), nullptr);
        EXPECT_TRUE(entry->actionGroup()->isExclusive());
        if (other.id != shown.id) {
            EXPECT_FALSE(entry->isChecked());
        }
    }

    // The entry is already checked, so triggering it changes no check mark. The style must still
    // be written, which turns an item with only the old key into one with the new.
    checked->trigger();
    // Read again from the model, as the local item is a copy from before the choice.
    const DockItem stored = *model->layout().findItem(clock.id);
    EXPECT_EQ(stored.settings.value(QStringLiteral("style")), shown.id);
    EXPECT_FALSE(stored.settings.contains(QStringLiteral("size")));
}

TEST_F(WidgetHostTest, ShowDetailsOpensAndNeverToggles)
{
    const DockItem timer = widgetItem(WidgetKind::focusTimer);
    const auto model = makeModel({timer});
    WidgetHost host(timer, *model);
    // The second round runs with the popout already open; an action that toggled would close it
    // and fail there.
    for (int i = 0; i < 2; ++i) {
        menuAction(*host.makeMenu(), "Show Details")->trigger();
        EXPECT_TRUE(popouts.isShowing(timer.id));
    }
}

TEST_F(WidgetHostTest, TheCornerRadiusIsAShareOfTheReferenceHeight)
{
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        for (const WidgetKind kind : {WidgetKind::clock, WidgetKind::weather, WidgetKind::stocks}) {
            SCOPED_TRACE(rawName(edge).toStdString() + " " + rawName(kind).toStdString());
            DockSettings settings;
            settings.edge = edge;
            settings.iconSize = 48;
            const DockItem item = widgetItem(kind);
            const auto model = makeModel({item}, settings);
            // The expected radius is worked out for an icon size of 48 (0.3 × 48 = 14.4), so the
            // size must reach the derived values unchanged.
            ASSERT_EQ(model->derived().iconSize, 48);
            WidgetHost host(item, *model);
            EXPECT_DOUBLE_EQ(host.cornerRadius(), 14.4);
            EXPECT_DOUBLE_EQ(host.clip()->radius(), 14.4);
            // The view's environment must carry the same radius as the host and its clip. An unset
            // value counts as 0 and fails.
            EXPECT_DOUBLE_EQ(ViewEnvironment::value(host.view(), widgetCornerRadius).value_or(0), 14.4);
        }
    }
}

TEST_F(WidgetHostTest, CollapsedItTakesNoLengthAndNoClicksAndKeepsItsView)
{
    const struct {
        DockEdge edge;
        // Length runs along the bar: on the bottom edge the width drops to 0 and the height stays,
        // on the left edge the reverse.
        bool widthGoes;
    } cases[] = {{DockEdge::bottom, true}, {DockEdge::left, false}};
    for (const auto& c : cases) {
        DockSettings settings;
        settings.edge = c.edge;
        const DockItem timer = widgetItem(WidgetKind::focusTimer);
        const auto model = makeModel({timer}, settings);
        WidgetHost host(timer, *model);
        WidgetView* view = host.view();
        // Taken before collapsing, as both the collapsed and the restored size are compared with
        // it.
        const QSizeF full = host.widgetSize();
        model->setCollapsed(true, timer.id);
        host.refresh();
        EXPECT_EQ(host.widgetSize(), c.widthGoes ? QSizeF(0, full.height()) : QSizeF(full.width(), 0));
        EXPECT_TRUE(host.testAttribute(Qt::WA_TransparentForMouseEvents));
        model->setCollapsed(false, timer.id);
        host.refresh();
        EXPECT_EQ(host.widgetSize(), full);
        EXPECT_EQ(host.view(), view) << "the view is kept";
    }
}

// A host shown at its size, counting the drags it starts.
static std::unique_ptr<WidgetHost> shownHost(const DockItem& item, DockModel& model, int& drags)
{
    auto host = std::make_unique<WidgetHost>(item, model);
    // The counter is held by reference, so the caller's variable must outlive the host.
    host->setOnDragStart([&drags] { ++drags; });
    // No layout sizes the host here, and the tests aim at the centre of its view.
    host->resize(host->sizeHint());
    host->show();
    return host;
}

TEST_F(WidgetHostTest, AClickTogglesThePopoutAndADragGivesNoClick)
{
    const DockItem weather = widgetItem(WidgetKind::weather);
    const auto model = makeModel({weather});
    int drags = 0;
    const auto host = shownHost(weather, *model, drags);
    QWidget* target = host->view();
    const QPoint at = target->rect().center();

    send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_TRUE(popouts.isShowing(weather.id));
    send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_FALSE(popouts.isPanelVisible());

    // Two pixels past the drag threshold: with a threshold of 10, the pointer moves 12.
    const QPoint away = at + QPoint(QApplication::startDragDistance() + 2, 0);
    send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(target, QEvent::MouseMove, away, Qt::LeftButton);
    // A further move in the same press must not start a second drag.
    send(target, QEvent::MouseMove, away + QPoint(5, 0), Qt::LeftButton);
    // Released where it was pressed, so only the drag that took place can keep this from being a
    // click. The popout is closed by now, and a click would open it.
    send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(popouts.isPanelVisible()) << "a drag is no click";
}

// A view with a click of its own (the focus timer starts and pauses) still moves along the bar when
// dragged, and the drag does not start it.
TEST_F(WidgetHostTest, ADraggedTimerTileMovesAndDoesNotStart)
{
    const DockItem timer = widgetItem(WidgetKind::focusTimer);
    const auto model = makeModel({timer});
    int drags = 0;
    const auto host = shownHost(timer, *model, drags);
    QWidget* target = host->view();
    const QPoint at = target->rect().center();

    const QPoint away = at + QPoint(QApplication::startDragDistance() + 2, 0);
    send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(target, QEvent::MouseMove, away, Qt::LeftButton);
    send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(FocusTimer::of(*model, timer.id)->isRunning());

    // A plain click afterwards does start the timer, which shows that the drag left no state
    // behind and that the view does answer clicks.
    send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_TRUE(FocusTimer::of(*model, timer.id)->isRunning());
}
