#include "dock/DockViewFixture.h"

#include "dock/bar/DockLabel.h"
#include "dock/bar/DockResizeHandle.h"
#include "dock/bar/IconTile.h"
#include "dock/bar/ProfileChip.h"
#include "dock/bar/ScaleFade.h"
#include "dock/bar/ScrollArrows.h"
#include "support/CapturedMessages.h"
#include "widgets/kit/DockBackdrop.h"
#include "widgets/kit/DockDrag.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/note/NoteEditor.h"
#include "widgets/note/NoteWidget.h"
#include "widgets/time/AlarmClock.h"
#include "widgets/time/AlarmWidget.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

namespace pelvane::testing {
namespace {

QList<DockItem> links(int count)
{
    QList<DockItem> items;
    for (int i = 0; i < count; ++i)
        items << linkItem(QStringLiteral("https://example.org/%1").arg(i));
    return items;
}

// Settings under which the bar never shrinks its icons to fit, so a short room makes it scroll.
DockSettings fixedSize(DockEdge edge = DockEdge::bottom)
{
    DockSettings settings;
    settings.edge = edge;
    settings.minimumIconSize = settings.iconSize;
    return settings;
}

TEST_F(DockViewTest, PlainUntilTheEntriesPassTheRoomThenAStripWithArrows)
{
    show(links(6), fixedSize());
    const double length = restLength();

    model->setMaxLength(length + DockMetrics::handleLength);
    settle();
    EXPECT_FALSE(view->isScrolling());
    EXPECT_FALSE(view->arrows()->isVisible());
    EXPECT_FALSE(view->strip()->isScrolling());
    // The entries and then the handle, nothing more.
    EXPECT_DOUBLE_EQ(view->barRect().width(), length + DockMetrics::handleLength);
    EXPECT_EQ(view->resizeHandle()->geometry().left(), qRound(view->barRect().left() + length));
    EXPECT_EQ(view->sizeHint().width(), int(std::ceil(length + DockMetrics::handleLength)));

    const double maxLength = length + DockMetrics::handleLength - 1;
    model->setMaxLength(maxLength);
    settle();
    ASSERT_TRUE(view->isScrolling());
    EXPECT_TRUE(view->arrows()->isVisible());
    EXPECT_TRUE(view->strip()->isScrolling());
    // Viewport, arrows and handle take exactly the longest bar.
    const QRectF bar = view->barRect();
    const double viewport = maxLength - DockMetrics::arrowLength - DockMetrics::handleLength;
    EXPECT_DOUBLE_EQ(bar.width(), maxLength);
    EXPECT_EQ(view->strip()->geometry().left(), qRound(bar.left()));
    EXPECT_EQ(view->strip()->geometry().width(), qRound(bar.left() + viewport) - qRound(bar.left()));
    EXPECT_NEAR(
        view->arrows()->geometry().center().x(), bar.left() + viewport + DockMetrics::arrowLength / 2, 1);
    EXPECT_EQ(view->resizeHandle()->geometry().right() + 1, qRound(bar.right()));
    // The strip starts at the start, fading out toward the 41 points beyond its end.
    EXPECT_EQ(view->strip()->fade(), (EdgeFade {true, 0, length - viewport}));
    EXPECT_DOUBLE_EQ(length - viewport, 41);
}

TEST_F(DockViewTest, ArrowsStepThroughTheStripAndStopAtItsEnds)
{
    show(links(20), fixedSize());
    model->setMaxLength(600);
    settle();
    ASSERT_TRUE(view->isScrolling());
    const double length = restLength();
    const double viewport = 600 - 58;
    const double end = length - viewport;
    const double step = 0.8 * viewport;
    ASSERT_GT(end, step);
    ASSERT_LT(end, 2 * step);
    EXPECT_EQ(view->strip()->fade(), (EdgeFade {true, 0, 48}));
    EXPECT_EQ(view->scrollAnimation()->spring(), ScrollStrip::scrollSpring);

    const auto press = [&](ScrollArrowButton* button) {
        button->click();
        settle();
        return model->scrollOffset();
    };
    EXPECT_DOUBLE_EQ(press(view->arrows()->forward()), step);
    EXPECT_EQ(view->strip()->fade(), (EdgeFade {true, 48, 48}));
    EXPECT_DOUBLE_EQ(press(view->arrows()->forward()), end);
    EXPECT_EQ(view->strip()->fade(), (EdgeFade {true, 48, 0}));
    EXPECT_DOUBLE_EQ(press(view->arrows()->forward()), end);
    EXPECT_DOUBLE_EQ(press(view->arrows()->backward()), end - step);
    EXPECT_DOUBLE_EQ(press(view->arrows()->backward()), 0);
    EXPECT_DOUBLE_EQ(press(view->arrows()->backward()), 0);
    EXPECT_EQ(view->strip()->fade(), (EdgeFade {true, 0, 48}));
}

// A long bar makes the views of the entries its strip shows, and the others as they come into it,
// showing their entries as they are then. A change that moves nothing lays no spring.
TEST_F(DockViewTest, ALongBarMakesTheViewsItsStripShows)
{
    const QList<DockItem> items = links(200);
    show(items, fixedSize());
    model->setMaxLength(600);
    settle();
    ASSERT_TRUE(view->isScrolling());
    const QList<EntryView*> shown = view->entryViews();
    EXPECT_LT(shown.size(), items.size() / 4);
    EntryView* first = view->entryView(idOf(items.first()));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view->entryView(idOf(items.last())), nullptr);

    const QString key = QStringLiteral("label");
    model->setSetting(QStringLiteral("far"), key, items.last().id);
    model->setSetting(QStringLiteral("near"), key, items.first().id);
    flush();
    EXPECT_TRUE(view->motion()->isIdle());
    EXPECT_EQ(view->entryViews(), shown);
    EXPECT_EQ(first->entry().item()->settings.value(key), QStringLiteral("near"));

    for (double offset = -1; offset != model->scrollOffset();) {
        offset = model->scrollOffset();
        view->scroll(1);
        settle();
    }
    EntryView* last = view->entryView(idOf(items.last()));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(last->entry().item()->settings.value(key), QStringLiteral("far"));
    ASSERT_FALSE(first->isVisible());

    // A view out of sight shows what changed meanwhile once it comes back.
    model->editLayout([&](DockLayout& layout) {
        layout.updateItem(
            items.first().id, [](DockItem& item) { item.kind.linkTitle = QStringLiteral("Back"); });
    });
    while (model->scrollOffset() > 0) {
        view->scroll(-1);
        settle();
    }
    ASSERT_TRUE(first->isVisible());
    EXPECT_EQ(first->tile()->fields().title, QStringLiteral("Back"));
}

TEST_F(DockViewTest, TheStripScrollsItsContentUnderTheWheel)
{
    show(links(20), fixedSize());
    model->setMaxLength(600);
    settle();
    const QString first = idOf(model->layout().items().first());
    const double before = view->slotRect(first).left();

    // One notch toward the user scrolls toward the end.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->strip(), &wheel);
    settle();
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_DOUBLE_EQ(model->scrollOffset(), ScrollStrip::pointsPerWheelNotch);
    EXPECT_NEAR(view->slotRect(first).left(), before - ScrollStrip::pointsPerWheelNotch, 1);

    // A bar that fits does not scroll.
    model->setMaxLength(std::numeric_limits<double>::infinity());
    settle();
    QWheelEvent again(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->strip(), &again);
    EXPECT_FALSE(again.isAccepted());
}

TEST_F(DockViewTest, ACollapsedWidgetTakesNoRoom)
{
    const DockItem before = linkItem(QStringLiteral("https://example.org/a"));
    const DockItem widget = widgetItem(WidgetKind::clock);
    const DockItem after = appItem(QStringLiteral("/usr/share/applications/b.desktop"));
    show({before, widget, after});
    const auto gap
        = [&] { return view->slotRect(idOf(after)).left() - view->slotRect(idOf(before)).right(); };
    const double widgetLength = model->derived().restLengths.at(1);
    ASSERT_GT(widgetLength, 0);
    EXPECT_NEAR(gap(), widgetLength + 2 * DockMetrics::spacing, 0.01);

    model->setCollapsed(true, widget.id);
    settle();
    EXPECT_NEAR(gap(), DockMetrics::spacing, 0.01);
    EXPECT_EQ(view->sizeHint().width(), int(std::ceil(restLength() + DockMetrics::handleLength)));
}

// Changes that arrive together move the bar along one spring: the first of items, running
// applications, the pointer and a collapse. A turn to another edge moves nothing.
TEST_F(DockViewTest, ChangesArrivingTogetherTakeTheFirstSpringAndAnEdgeChangeNone)
{
    const DockItem link = linkItem(QStringLiteral("https://example.org/a"));
    const DockItem widget = widgetItem(WidgetKind::clock);
    const int pointerSettled = int(std::ceil(DockView::pointerEnterSpring.settlingDuration() * 1000)) + 1;
    const auto runningAfter = [&](int milliseconds) {
        view->motion()->setCurrentTime(milliseconds);
        return !view->motion()->isIdle();
    };

    // A collapse alone plays its slower spring.
    show({link, widget});
    model->setCollapsed(true, widget.id);
    flush();
    EXPECT_TRUE(runningAfter(pointerSettled));
    settle();

    // With the pointer coming in at the same time, the pointer's spring carries both.
    model->setCollapsed(false, widget.id);
    model->setPointer(pointerOver(idOf(link)));
    flush();
    ASSERT_FALSE(view->motion()->isIdle());
    EXPECT_FALSE(runningAfter(pointerSettled));
    settle();

    // A change of edge together with the pointer leaving: no spring at all.
    model->setPointer(std::nullopt);
    model->editLayout([](DockLayout& layout) { layout.settings.edge = DockEdge::left; });
    flush();
    EXPECT_TRUE(view->motion()->isIdle());
}

TEST_F(DockViewTest, SlotsKeepTheirViewsAcrossAReorderAndMoveThere)
{
    const QList<DockItem> items = links(3);
    show(items);
    QList<EntryView*> before;
    for (const DockItem& item : items)
        before << view->entryView(idOf(item));
    const QRectF firstWas = view->slotRect(idOf(items[0]));

    model->move(items[0].id, items[2].id);
    flush();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->entryView(idOf(items[i])), before[i]);
    const qsizetype first = entryIndex(idOf(items[1]));
    EXPECT_EQ(entryIndex(idOf(items[0])), first + 2);
    EXPECT_EQ(view->entryViews().mid(first, 3), (QList<EntryView*> {before[1], before[2], before[0]}));
    // The moved item starts from where it was and springs to its new place.
    EXPECT_NEAR(view->slotRect(idOf(items[0])).left(), firstWas.left(), 0.5);
    EXPECT_EQ(view->motion()->state(), QAbstractAnimation::Running);

    settle();
    EXPECT_TRUE(view->motion()->isIdle());
    EXPECT_NEAR(view->slotRect(idOf(items[0])).left() - view->slotRect(idOf(items[2])).right(),
        DockMetrics::spacing, 0.01);
    EXPECT_EQ(view->entryView(idOf(items[0])), before[0]);
}

// A new layout or a Dock switch is a new bar, not a run of single insertions and removals: no entry
// grows in or fades out on its own, and the entries of the bar left go at once.
TEST_F(DockViewTest, WholeLayoutChangeHasNoEntryTransitions)
{
    show(links(3));
    const QUuid first = model->layout().activeProfileID();

    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"a new layout", [&] { model->setLayout(DockLayout(DockSettings(), links(40))); }},
        {"a new empty Dock", [&] { model->addEmptyProfile(); }},
        {"a switch back", [&] { model->switchProfile(first); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        QStringList before;
        for (const EntryView* entry : view->entryViews())
            before << entry->entryID();
        c.apply();
        flush();
        for (const DockItem& item : model->layout().items())
            EXPECT_FALSE(view->motion()->transition(idOf(item))) << "no insert transition";
        for (const QString& id : before)
            EXPECT_FALSE(view->motion()->isDeparting(id)) << "no removal transition";
        settle();
    }

    // A single insertion afterwards still grows in.
    model->append(DockItem::Kind::link(QStringLiteral("https://example.org/one-more")));
    flush();
    EXPECT_TRUE(view->motion()->transition(idOf(model->layout().items().last())));
}

TEST_F(DockViewTest, EntriesComeAndGoGrowingAndFading)
{
    const QList<DockItem> items = links(2);
    show(items);

    // A new item grows in from 0.4 of its size, transparent.
    model->append(DockItem::Kind::link(QStringLiteral("https://example.org/new")));
    flush();
    const QString added = idOf(model->layout().items().last());
    EntryView* comes = view->entryView(added);
    ASSERT_NE(comes, nullptr);
    auto* fade = qobject_cast<ScaleFade*>(comes->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->currentScale(), DockView::entryTransitionScale);
    EXPECT_DOUBLE_EQ(fade->currentOpacity(), 0);
    settle();
    EXPECT_EQ(comes->graphicsEffect(), nullptr);

    // A removed one shrinks and fades where it was, then goes.
    QPointer<EntryView> goes = view->entryView(idOf(items[0]));
    model->remove(items[0].id);
    flush();
    ASSERT_TRUE(goes);
    EXPECT_FALSE(view->entryViews().contains(goes.data()));
    EXPECT_TRUE(view->motion()->isDeparting(idOf(items[0])));
    settle();
    EXPECT_TRUE(goes.isNull());

    // An application that starts running comes in beside the items.
    RunningApplication app;
    app.pid = 4242;
    app.name = QStringLiteral("Editor");
    app.bundleURL = QStringLiteral("file:///usr/share/applications/editor.desktop");
    workspace.launch(app);
    flush();
    EntryView* running = view->entryView(QStringLiteral("running-4242"));
    ASSERT_NE(running, nullptr);
    EXPECT_NE(qobject_cast<ScaleFade*>(running->graphicsEffect()), nullptr);
    settle();
    EXPECT_EQ(running->graphicsEffect(), nullptr);
}

// An application kept in the Dock while the pointer rests on it comes in as a new entry, made and
// shown before the bar places it, and its neighbours move along the bar: each label that shows lies
// above its own tile, not where the entry was made.
TEST_F(DockViewTest, ALabelLiesAboveItsTileAfterItsEntryIsMadeOrMoved)
{
    DockSettings settings;
    settings.magnifies = false; // the tiles move along the bar without changing their size
    show(links(3), settings);
    RunningApplication app;
    app.pid = 4242;
    app.name = QStringLiteral("Editor");
    app.bundleURL = QStringLiteral("file:///usr/share/applications/editor.desktop");
    workspace.launch(app);
    settle();
    const auto labelsAboveTheirTiles = [&](const char* when) {
        SCOPED_TRACE(when);
        int shown = 0;
        for (const EntryView* entry : view->entryViews()) {
            const IconTile* tile = entry->tile();
            const DockLabel* label = tile ? tile->label() : nullptr;
            if (!label)
                continue;
            ++shown;
            const QPointF tileCentre = QPointF(tile->mapToGlobal(QPoint())) + tile->slotRect().center();
            EXPECT_NEAR(QRectF(label->geometry()).center().x(), tileCentre.x(), 1)
                << entry->entryID().toStdString();
            EXPECT_LT(label->geometry().bottom(), tileCentre.y());
        }
        EXPECT_EQ(shown, 1);
    };
    model->setPointer(pointerOver(QStringLiteral("running-4242")));
    settle();
    labelsAboveTheirTiles("over the running application");

    ASSERT_EQ(model->unpinnedRunningApps().size(), 1);
    model->keepInDock(model->unpinnedRunningApps().first());
    settle();
    ASSERT_TRUE(model->unpinnedRunningApps().isEmpty());
    labelsAboveTheirTiles("kept in the Dock");
    for (const DockItem& item : model->layout().items()) {
        if (item.kind == DockItem::Kind::app(*app.bundleURL)) {
            model->setPointer(pointerOver(idOf(item)));
            settle();
            labelsAboveTheirTiles("over the kept one");
        }
    }
}

// A widget draws through a rounded cut of its own, inside the fade of its going. A note removed while
// a repaint of its text cursor is under way paints every frame, with no painter refused on the way.
TEST_F(DockViewTest, ANoteGoesWithEveryFramePainted)
{
    show({widgetItem(WidgetKind::clock), widgetItem(WidgetKind::note)});
    CapturedMessages qtWarnings("default");
    const DockItem note = model->layout().items().last();
    ASSERT_NE(view->entryView(idOf(note)), nullptr);
    auto* editor = view->entryView(idOf(note))->findChild<NoteEditor*>();
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    QCoreApplication::processEvents();

    model->remove(note.id);
    for (int frame = 0; frame < 40; ++frame) {
        flush();
        if (view->motion()->state() == QAbstractAnimation::Running)
            view->motion()->setCurrentTime(view->motion()->currentTime() + 16);
        root->repaint();
        QCoreApplication::processEvents();
    }
    settle();
    EXPECT_EQ(view->entryView(idOf(note)), nullptr);
    EXPECT_EQ(qtWarnings.lines(), QStringList());
}

// A ringing alarm pulses inside the widget's rounded cut, in the bar and in the fade of its coming.
// Every frame of the pulse, and every redraw of a part of the tile (its symbol, its "Stop"), paints
// with no painter refused on the way.
TEST_F(DockViewTest, ARingingAlarmPulsesWithEveryFramePainted)
{
    show({widgetItem(WidgetKind::clock)});
    AlarmClock alarms {clock, scheduler, sounds};
    alarms.attach(*model);
    CapturedMessages qtWarnings("default");
    model->append(DockItem::Kind::widget(WidgetKind::alarm), {{"time", "07:00"}, {"enabled", "1"}});
    const DockItem item = model->layout().items().last();
    alarms.setRinging({{item.id, clock.now()}});
    flush();
    ASSERT_NE(view->entryView(idOf(item)), nullptr);
    auto* tile = view->entryView(idOf(item))->findChild<AlarmWidget*>();
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->state(), AlarmWidget::State::ringing);
    auto* pulse = tile->findChild<QVariantAnimation*>();
    ASSERT_NE(pulse, nullptr);
    QCoreApplication::processEvents();

    QList<qreal> seen;
    for (int frame = 0; frame < 60; ++frame) {
        flush();
        // Half of the frames within the coming fade, the other half at rest.
        if (view->motion()->state() == QAbstractAnimation::Running)
            view->motion()->setCurrentTime(view->motion()->currentTime() + 16);
        pulse->setCurrentTime(pulse->currentTime() + 40);
        seen << tile->pulse();
        root->repaint();
        // What a minute's redraw touches: the symbol and the readout, away from the corners.
        tile->symbol()->repaint();
        tile->readout()->repaint();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(tile->isPulsing());
    EXPECT_LT(*std::ranges::min_element(seen), 0.7);
    EXPECT_GT(*std::ranges::max_element(seen), 0.9);
    EXPECT_EQ(qtWarnings.lines(), QStringList());
}

TEST_F(DockViewTest, MagnificationFollowsThePointerAtOnceAndEasesInAndOut)
{
    const QList<DockItem> items = links(5);
    show(items);
    const QString second = idOf(items[1]);
    const QString third = idOf(items[2]);

    // Entering eases the icons up.
    model->setPointer(pointerOver(second));
    flush();
    EXPECT_EQ(view->motion()->state(), QAbstractAnimation::Running);
    EXPECT_DOUBLE_EQ(view->entryView(second)->scale(), 1);
    settle();
    EXPECT_NEAR(view->entryView(second)->scale(), model->derived().maxScale, 0.01);
    EXPECT_TRUE(view->entryView(second)->showsLabel());

    // Moving inside the bar follows at once.
    model->setPointer(pointerOver(third));
    flush();
    EXPECT_TRUE(view->motion()->isIdle());
    const MagnifiedLayout now = model->magnifiedLayout();
    ASSERT_EQ(now.hovered, entryIndex(third));
    EXPECT_DOUBLE_EQ(view->entryView(third)->scale(), now.scales[entryIndex(third)]);
    EXPECT_DOUBLE_EQ(view->entryView(second)->scale(), now.scales[entryIndex(second)]);
    EXPECT_TRUE(view->entryView(third)->showsLabel());
    EXPECT_FALSE(view->entryView(second)->showsLabel());
    EXPECT_FALSE(view->entryView(third)->usesTooltip());
    // The bar grows by what the icons grow.
    EXPECT_GT(view->barRect().width(), restLength() + DockMetrics::handleLength);

    // Leaving eases them back.
    model->setPointer(std::nullopt);
    flush();
    EXPECT_EQ(view->motion()->state(), QAbstractAnimation::Running);
    EXPECT_GT(view->entryView(third)->scale(), 1);
    settle();
    for (EntryView* entry : view->entryViews())
        EXPECT_DOUBLE_EQ(entry->scale(), 1);
    EXPECT_DOUBLE_EQ(view->barRect().width(), restLength() + DockMetrics::handleLength);
}

TEST_F(DockViewTest, ProfileChipAnnouncesTheDockSwitchedTo)
{
    QList<DockProfile> profiles;
    for (int i = 0; i < 10; ++i)
        profiles << DockProfile {
            QUuid::createUuid(), QStringLiteral("Dock %1").arg(i + 1), links(2), std::nullopt};
    profiles[2].color = ProfileColor::green;
    show(DockLayout(DockSettings {}, profiles, profiles[0].id));
    EXPECT_EQ(view->chip(), nullptr);

    model->switchProfile(profiles[2].id);
    flush();
    ProfileChip* chip = view->chip();
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->fields(), (ProfileChip::Fields {QStringLiteral("Dock 3"), ProfileColor::green, 3}));
    EXPECT_EQ(view->chipAnimation()->spring(), DockView::chipSpring);
    auto* fade = qobject_cast<ScaleFade*>(chip->graphicsEffect());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->currentScale(), DockView::chipTransitionScale);
    settle();
    // It floats 12 points above the bar, centred along it, over the bar's canvas.
    EXPECT_EQ(chip->geometry().bottom() + 1, qRound(view->barRect().top() - DockView::chipLift));
    EXPECT_NEAR(chip->geometry().center().x(), view->barRect().center().x(), 1);
    EXPECT_EQ(chip->parentWidget(), view->canvas());
    EXPECT_TRUE(chip->isVisible());

    // The tenth Dock has no shortcut and no colour.
    model->switchProfile(profiles[9].id);
    settle();
    ASSERT_EQ(view->chip(), chip);
    EXPECT_EQ(chip->fields(), (ProfileChip::Fields {QStringLiteral("Dock 10"), std::nullopt, 10}));
    EXPECT_TRUE(chip->hintRect().isEmpty());
    EXPECT_TRUE(chip->dotRect().isEmpty());

    // It goes when the model lets the toast go.
    scheduler.advance(DockModel::toastDuration);
    flush();
    ASSERT_NE(view->chip(), nullptr);
    settle();
    EXPECT_EQ(view->chip(), nullptr);
}

TEST_F(DockViewTest, TheChipStepsAsideForANameLabelOverIt)
{
    DockSettings settings;
    settings.magnifies = false; // the labels sit right at the bar, where the chip floats
    const QList<DockProfile> profiles {
        {QUuid::createUuid(), QStringLiteral("Work"), links(9), std::nullopt},
        {QUuid::createUuid(), QStringLiteral("Home"), links(9), std::nullopt},
    };
    show(DockLayout(settings, profiles, profiles[0].id));
    model->switchProfile(profiles[1].id);
    settle();
    ProfileChip* chip = view->chip();
    ASSERT_NE(chip, nullptr);
    const auto shown = [&] {
        const auto* fade = qobject_cast<ScaleFade*>(chip->graphicsEffect());
        return fade ? fade->currentOpacity() : 1.0;
    };
    const auto labelOf = [&](int index) { return view->entryViews().at(index)->tile()->label(); };

    const struct {
        const char* name;
        std::optional<int> hovered;
        bool chipShown;
    } steps[] = {
        // A separator, the nine links, the Trash.
        {"the middle icon's label lies over the chip", 5, false},
        {"the first link's label lies far from it", 1, true},
        {"over the middle again", 5, false},
        {"the pointer gone", std::nullopt, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const std::optional<double> pointer = step.hovered
            ? std::optional(pointerOver(view->entryViews().at(*step.hovered)->entryID()))
            : std::nullopt;
        model->setPointer(pointer);
        settle();
        ASSERT_EQ(view->chip(), chip) << "it stays for the whole announcement";
        EXPECT_DOUBLE_EQ(shown(), step.chipShown ? 1.0 : 0.0);
        if (step.hovered) {
            const DockLabel* label = labelOf(*step.hovered);
            ASSERT_NE(label, nullptr);
            const QRect chipFrame(chip->mapToGlobal(QPoint()), chip->size());
            EXPECT_EQ(label->geometry().intersects(chipFrame), !step.chipShown);
        }
    }

    // Leaving while it stands aside, it goes as it would otherwise.
    model->setPointer(pointerOver(view->entryViews().at(5)->entryID()));
    settle();
    scheduler.advance(DockModel::toastDuration);
    settle();
    EXPECT_EQ(view->chip(), nullptr);
}

TEST_F(DockViewTest, AMaterialChangeMakesANewBackdrop)
{
    show(links(2));
    QPointer<DockBackdrop> glass = view->backdrop();
    EXPECT_EQ(glass->material(), DockMaterial::glass);
    EXPECT_EQ(QRectF(glass->geometry()), view->barRect());

    // Other changes keep it.
    model->append(DockItem::Kind::link(QStringLiteral("https://example.org/more")));
    settle();
    EXPECT_EQ(view->backdrop(), glass.data());

    model->editLayout([](DockLayout& layout) { layout.settings.material = DockMaterial::blur; });
    flush();
    EXPECT_TRUE(glass.isNull());
    ASSERT_NE(view->backdrop(), nullptr);
    EXPECT_EQ(view->backdrop()->material(), DockMaterial::blur);
    EXPECT_EQ(view->backdrop()->cornerRadius(), DockBackdrop::barCornerRadius);
}

TEST_F(DockViewTest, EveryEdgeTurnsTheBar)
{
    const struct {
        DockEdge edge;
        const char* backward;
        const char* forward;
    } cases[] = {
        {DockEdge::bottom, "chevron.left", "chevron.right"},
        {DockEdge::left, "chevron.up", "chevron.down"},
        {DockEdge::right, "chevron.up", "chevron.down"},
    };
    const QList<DockItem> items = links(3);
    show(items, fixedSize(DockEdge::bottom));
    QList<EntryView*> views;
    for (const DockItem& item : items)
        views << view->entryView(idOf(item));

    for (const auto& c : cases) {
        SCOPED_TRACE(rawName(c.edge).toStdString());
        model->editLayout([&](DockLayout& layout) { layout.settings.edge = c.edge; });
        root->setEdge(c.edge);
        root->resize(isHorizontal(c.edge) ? QSize(1400, 240) : QSize(240, 1400));
        settle();

        // The bar lies 4 points from the screen edge, at the frame the root view reports.
        const QRectF bar = view->barRect();
        EXPECT_EQ(bar, root->barFrame());
        switch (c.edge) {
        case DockEdge::bottom:
            EXPECT_EQ(bar.bottom(), root->height() - DockRootView::dockGap);
            break;
        case DockEdge::left:
            EXPECT_EQ(bar.left(), DockRootView::dockGap);
            break;
        case DockEdge::right:
            EXPECT_EQ(bar.right(), root->width() - DockRootView::dockGap);
            break;
        }
        // The entries run along the bar, 6 points apart, centred across it; the same views as ever.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(view->entryView(idOf(items[i])), views[i]);
            const QRectF slot = view->slotRect(idOf(items[i]));
            EXPECT_NEAR(isHorizontal(c.edge) ? slot.center().y() : slot.center().x(),
                isHorizontal(c.edge) ? bar.center().y() : bar.center().x(), 0.5);
            if (i > 0) {
                const QRectF previous = view->slotRect(idOf(items[i - 1]));
                EXPECT_NEAR(
                    alongStart(c.edge, slot) - alongEnd(c.edge, previous), DockMetrics::spacing, 0.01);
            }
        }
        const QString firstEntry = model->derived().entries.first().id();
        EXPECT_NEAR(alongStart(c.edge, view->slotRect(firstEntry)) - alongStart(c.edge, bar),
            DockMetrics::padding, 0.01);
        // The handle after the entries, the arrows' symbols for the edge.
        EXPECT_EQ(view->resizeHandle()->edge(), c.edge);
        EXPECT_NEAR(alongEnd(c.edge, QRectF(view->resizeHandle()->geometry())), alongEnd(c.edge, bar), 1);
        EXPECT_EQ(view->arrows()->backward()->symbol(), QString::fromLatin1(c.backward));
        EXPECT_EQ(view->arrows()->forward()->symbol(), QString::fromLatin1(c.forward));
    }
}

TEST_F(DockViewTest, TheBarBackgroundOpensTheDockMenuAndTakesDrops)
{
    show(links(2));
    const QRectF bar = view->barRect();
    // The padding before the first entry is the bar's background.
    const QPointF background(bar.left() + 4, bar.center().y());
    const QPointF beyond(bar.center().x(), bar.top() - 20);

    const std::unique_ptr<QMenu> menu = view->backgroundMenu(background);
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Widget Gallery…"));
    EXPECT_EQ(view->backgroundMenu(beyond), nullptr);

    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("notes.txt"));
    writeBytes(path, "notes");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const auto drop = [&](QPointF at) {
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->canvas(), &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->canvas(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->canvas(), &dropped);
        return dropped.isAccepted();
    };

    EXPECT_FALSE(drop(beyond));
    EXPECT_EQ(model->layout().items().size(), 2);
    EXPECT_TRUE(drop(background));
    ASSERT_EQ(model->layout().items().size(), 3);
    const QList<DockItem>& now = model->layout().items();
    EXPECT_TRUE(std::any_of(now.cbegin(), now.cend(), [&](const DockItem& item) {
        return item.kind == DockItem::Kind::file(QUrl::fromLocalFile(path).toString());
    }));
}

// A gallery card dropped on the note's text lands before the note, on either half of it, as on every
// other tile; the text stays as it was.
TEST_F(DockViewTest, ACardDroppedOnEitherHalfOfTheNoteLandsBeforeIt)
{
    const DockItem clock = widgetItem(WidgetKind::clock);
    const DockItem note = widgetItem(WidgetKind::note, {{NoteWidget::textKey, QStringLiteral("milk")}});
    const DockItem folder = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/")));
    for (const DockEdge edge : {DockEdge::bottom, DockEdge::left}) {
        DockSettings settings;
        settings.edge = edge;
        show({clock, note, folder}, settings);
        EntryView* entry = view->entryView(idOf(note));
        ASSERT_NE(entry, nullptr);
        NoteEditor* editor = entry->findChild<NoteEditor*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_FALSE(editor->rect().isEmpty());
        for (const qreal fraction : {0.85, 0.15}) {
            SCOPED_TRACE(
                ::testing::Message() << (edge == DockEdge::bottom ? "bottom " : "left ") << fraction);
            const QRect text = editor->rect();
            const QPoint inText = isHorizontal(edge)
                ? QPoint(int(text.width() * fraction), text.height() / 2)
                : QPoint(text.width() / 2, int(text.height() * fraction));
            const QPoint at = editor->mapTo(entry, inText);
            QMimeData card;
            card.setText(QStringLiteral("pelvane-widget:clock:digital"));
            DockDrag::mark(card);
            const QList<DockItem> before = model->layout().items();
            QDragEnterEvent enter(at, Qt::CopyAction, &card, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(entry, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &card, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(entry, &move);
            ASSERT_TRUE(move.isAccepted());
            QDropEvent dropped(at, Qt::CopyAction, &card, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(entry, &dropped);
            EXPECT_TRUE(dropped.isAccepted());

            const QList<DockItem>& now = model->layout().items();
            ASSERT_EQ(now.size(), before.size() + 1);
            const qsizetype noteIndex = before.indexOf(note);
            EXPECT_EQ(now[noteIndex].kind, DockItem::Kind::widget(WidgetKind::clock));
            EXPECT_EQ(now[noteIndex].settings, (QMap<QString, QString> {{"style", "digital"}}));
            EXPECT_EQ(now[noteIndex + 1], note);
            settle();
        }
    }
}

// While an entry beside the note grows in or leaves, the note slides and is drawn over part of that
// entry's place for a while: a card dropped on the note's text there lands before the note, as a
// window system's drag finds it (the view under the pointer, and up from it to the first that takes
// drops).
TEST_F(DockViewTest, ACardDroppedOnTheNoteWhileItsNeighbourComesOrGoesLandsBeforeIt)
{
    const DockItem clock = widgetItem(WidgetKind::clock);
    const DockItem note = widgetItem(WidgetKind::note, {{NoteWidget::textKey, QStringLiteral("milk")}});
    const DockItem leaving = widgetItem(WidgetKind::clock, {{"style", "digital"}});
    const DockItem folder = makeItem(DockItem::Kind::folder(QStringLiteral("file:///tmp/")));
    const struct {
        const char* name;
        QList<DockItem> items;
        std::function<void()> change;
        // The neighbour coming or going, once the change is made.
        std::function<QString()> neighbour;
    } cases[] = {
        {"a widget dropped before the note grows in", {clock, note, folder},
            [&] {
                model->insertBefore(
                    DockItem::Kind::widget(WidgetKind::clock), note.id, {{"style", "digital"}});
            },
            [&] { return idOf(model->layout().items().at(1)); }},
        {"the widget after the note leaves", {clock, note, leaving, folder},
            [&] { model->remove(leaving.id); }, [&] { return idOf(leaving); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.items);
        NoteEditor* editor = view->entryView(idOf(note))->findChild<NoteEditor*>();
        ASSERT_NE(editor, nullptr);
        c.change();
        flush();
        const QString neighbour = c.neighbour();
        ASSERT_TRUE(view->motion()->transition(neighbour));
        view->motion()->setCurrentTime(40);
        flush();
        // A point of the note's text over the neighbour's place.
        QRect overlap;
        for (const EntryView* entry : root->findChildren<EntryView*>()) {
            if (entry->entryID() == neighbour)
                overlap = QRect(entry->mapTo(root.get(), QPoint()), entry->size())
                              .intersected(QRect(editor->mapTo(root.get(), QPoint()), editor->size()));
        }
        ASSERT_FALSE(overlap.isEmpty()) << "the note no longer lies over its neighbour's place";
        const QPoint at = overlap.center();
        const QList<DockItem> before = model->layout().items();

        QWidget* under = root->childAt(at);
        ASSERT_NE(under, nullptr);
        const QPoint local = under->mapFrom(root.get(), at);
        QMimeData card;
        card.setText(QStringLiteral("pelvane-widget:clock:digital"));
        DockDrag::mark(card);
        QDragEnterEvent enter(local, Qt::CopyAction, &card, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(under, &enter);
        QDragMoveEvent move(local, Qt::CopyAction, &card, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(under, &move);
        ASSERT_TRUE(move.isAccepted());
        QDropEvent dropped(local, Qt::CopyAction, &card, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(under, &dropped);
        EXPECT_TRUE(dropped.isAccepted());

        QList<DockItem> now = model->layout().items();
        ASSERT_EQ(now.size(), before.size() + 1);
        const qsizetype noteIndex = before.indexOf(note);
        EXPECT_EQ(now[noteIndex].kind, DockItem::Kind::widget(WidgetKind::clock));
        now.removeAt(noteIndex);
        EXPECT_EQ(now, before);
        EXPECT_EQ(editor->text(), QLatin1String("milk"));
    }
}

} // namespace
} // namespace pelvane::testing
