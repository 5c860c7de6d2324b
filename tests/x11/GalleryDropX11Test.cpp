// A card of the widget gallery dragged onto a real Dock on an X server (run through scripts/with-x11):
// the drag the card runs carries its widget's text to the bar, which adds the widget where it lands.

#include "dock/bar/DockView.h"
#include "dock/bar/EntryView.h"
#include "dock/window/DockPanel.h"
#include "dock/window/DockWindowController.h"
#include "model/DockModelFixture.h"
#include "support/Snapshot.h"
#include "widgets/gallery/GalleryCard.h"
#include "widgets/gallery/WidgetGalleryView.h"
#include "widgets/gallery/WidgetMockPreview.h"
#include "widgets/host/WidgetView.h"
#include "x11/UserInput.h"
#include "x11/X11DockServices.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

constexpr int timeoutMs = 5000;

// A Dock with two widgets and a folder, and the gallery in a window above it.
class GalleryDropOnX11 : public DockModelTest {
protected:
    X11DockServices ports;
    const DockItem clockItem = widgetItem(WidgetKind::clock);
    const DockItem timerItem = widgetItem(WidgetKind::focusTimer);
    const DockItem folderItem = makeItem(DockItem::Kind::folder("file:///tmp/"));
    std::unique_ptr<DockModel> model;
    DockView* view = nullptr;
    std::unique_ptr<DockWindowController> dock;
    std::unique_ptr<WidgetGalleryView> gallery;

    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
        model = makeModel({clockItem, timerItem, folderItem});
        view = new DockView(*model);
        dock = std::make_unique<DockWindowController>(ports.of(*model), view);
        dock->relayout(false);
        dock->panel().orderFront();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock->panel()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dock->visibleBar().has_value(); }, timeoutMs));

        gallery = std::make_unique<WidgetGalleryView>(*model);
        gallery->setGeometry(20, 20, 640, 560);
        gallery->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(gallery.get()));
    }

    void TearDown() override
    {
        EXPECT_TRUE(
            QTest::qWaitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, timeoutMs));
    }

    // Presses on the card's preview and drags it to `target` (global), where it lets go.
    void dragCard(GalleryCard* card, QPoint target)
    {
        const QPoint start = card->previewFrame()->mapToGlobal(card->previewFrame()->rect().center());
        bool dropped = false;
        // The rest of the gesture runs inside the drag's own event loop, once it has started.
        const auto connection = QObject::connect(card, &GalleryCard::dragStarting, card, [&] {
            QTimer::singleShot(0, [&] {
                moveTo(target + QPoint(-12, -12));
                moveTo(target + QPoint(-4, 0));
                // The Dock takes the pointer once it has seen it over the bar, the drag's included.
                EXPECT_TRUE(QTest::qWaitFor([&] { return dock->isInteractive(); }, timeoutMs));
                moveTo(target);
                pressButton(false);
                dropped = true;
            });
        });
        moveTo(start);
        pressButton(true);
        // Past the drag distance; the drag may start and end before the pointer is seen there.
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        xdotool(relativeMove(start * ratio, (start + QPoint(20, -20)) * ratio));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dropped; }, timeoutMs)) << "the drag never started";
        QObject::disconnect(connection);
    }

    QList<DockItem> items() const { return model->layout().activeProfile().items; }
};

} // namespace

TEST_F(GalleryDropOnX11, ADigitalClockDroppedOnAnItemLandsBeforeIt)
{
    const EntryView* timerTile = nullptr;
    for (const EntryView* entry : view->entryViews())
        if (entry->entry().item() && entry->entry().item()->id == timerItem.id)
            timerTile = entry;
    ASSERT_TRUE(timerTile);
    dragCard(gallery->card("clock.digital"), timerTile->mapToGlobal(timerTile->rect().center()));

    ASSERT_TRUE(QTest::qWaitFor([&] { return items().size() == 4; }, timeoutMs)) << "nothing was dropped";
    const QList<DockItem> now = items();
    EXPECT_EQ(now[0], clockItem);
    EXPECT_EQ(now[1].kind, DockItem::Kind::widget(WidgetKind::clock));
    EXPECT_EQ(now[1].settings, (QMap<QString, QString> {{"style", "digital"}}));
    EXPECT_EQ(now[2], timerItem);
    EXPECT_EQ(now[3], folderItem);
}

TEST_F(GalleryDropOnX11, OnTheBarsBackgroundItLandsAtItsNaturalPlace)
{
    // In the bar's padding before its first tile.
    const EntryView* first = view->entryViews().first();
    dragCard(gallery->card("clock.digital"), first->mapToGlobal(QPoint(-5, first->height() / 2)));

    ASSERT_TRUE(QTest::qWaitFor([&] { return items().size() == 4; }, timeoutMs)) << "nothing was dropped";
    const QList<DockItem> now = items();
    EXPECT_EQ(now[0], clockItem);
    EXPECT_EQ(now[1], timerItem);
    EXPECT_EQ(now[2].settings, (QMap<QString, QString> {{"style", "digital"}}));
    EXPECT_EQ(now[3], folderItem);
}

TEST_F(GalleryDropOnX11, TheCardsFollowTheDockToTheLeftEdge)
{
    gallery->move(320, 40);
    // With PELVANE_SNAPSHOT_DIR set, the screen is kept with the gallery scrolled to `category`.
    const auto shoot = [&](WidgetCategory category, const QString& name) {
        QScrollBar* bar = gallery->scrollArea()->verticalScrollBar();
        bar->setValue(std::min(gallery->section(category)->y(), bar->maximum()));
        gallery->repaint();
        dock->panel().repaint();
        saveSnapshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), name);
    };
    shoot(WidgetCategory::clocks, QStringLiteral("bottom-clocks"));
    shoot(WidgetCategory::calendar, QStringLiteral("bottom-samples"));
    shoot(WidgetCategory::notes, QStringLiteral("bottom-media"));
    shoot(WidgetCategory::system, QStringLiteral("bottom-system"));

    GalleryCard* stopwatch = gallery->card("stopwatch.standard");
    const WidgetView* stopwatchView = stopwatch->liveView();
    model->editLayout([](DockLayout& layout) { layout.settings.edge = DockEdge::left; });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return dock->visibleBar() && dock->visibleBar()->edge == DockEdge::left; }, timeoutMs));
    // Every card is laid out again at its new size, and the Dock stands at the left.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto all = gallery->cards();
            return std::all_of(all.begin(), all.end(), [](GalleryCard* card) {
                const QWidget* rows = card->parentWidget();
                return card->size() == card->sizeHint()
                    && rows->height() == rows->heightForWidth(rows->width());
            }) && dock->panel().height() > dock->panel().width();
        },
        timeoutMs));
    EXPECT_EQ(gallery->card("clock.analog")->previewFrame()->size(), QSize(70, 95));
    EXPECT_EQ(stopwatch->liveView(), stopwatchView);
    EXPECT_EQ(stopwatchView->context().edge, DockEdge::left);
    int samples = 0;
    for (GalleryCard* card : gallery->cards()) {
        if (card->mockView()) {
            ++samples;
            EXPECT_TRUE(card->mockView()->isVertical()) << card->entry().id().toStdString();
        }
    }
    EXPECT_EQ(samples, 9);
    shoot(WidgetCategory::calendar, QStringLiteral("left-calendar"));
    shoot(WidgetCategory::reminders, QStringLiteral("left-reminders"));
    shoot(WidgetCategory::notes, QStringLiteral("left-media"));
    shoot(WidgetCategory::clocks, QStringLiteral("left-clocks"));
}
