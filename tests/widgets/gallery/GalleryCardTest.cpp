/*
 * Checks one gallery card at a time: its geometry and captions for a given Dock edge, what its
 * preview draws, and what clicks and drags on it do. A test makes a model and a card over it,
 * sends mouse events straight to the card's widgets where input matters, then reads the outcome
 * from the model, the card or the drag's data. Time and the task queue come from the base fixture,
 * so the check mark's delay is stepped by hand. Drags go through a static runner, which a test has
 * to set before it moves past the drag distance.
 */
#include "widgets/gallery/GalleryCard.h"

#include "core/widgets/WidgetDrag.h"
#include "model/DockModelFixture.h"
#include "support/GermanCatalogue.h"
#include "widgets/gallery/WidgetMockPreview.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/DockDrag.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/RoundedClip.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/time/Stopwatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;
using namespace std::chrono_literals;

namespace {

// Without a style ID the kind's default style is used, so entry(WidgetKind::hydration) is the
// "standard" hydration widget.
GalleryEntry entry(WidgetKind kind, const char* styleID = nullptr)
{
    return {kind, styleID ? style(kind, QString::fromUtf8(styleID)) : defaultStyle(kind)};
}

// sendEvent() delivers before it returns and does no hit testing: the target gets the event
// whatever lies above it, and a mouse event it ignores goes on to its parents. `at` is in the
// target's own coordinates.
void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, target->mapToGlobal(at),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
    QApplication::sendEvent(target, &event);
}

void click(QWidget* target, QPoint at)
{
    send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// A press on `target` moved past the drag distance.
void drag(QWidget* target, QPoint at)
{
    send(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
    // With a drag distance of 10 the move is 12 pixels along x, past the limit whether the limit
    // is compared as "at least" or as "more than".
    send(target, QEvent::MouseMove, at + QPoint(QApplication::startDragDistance() + 2, 0), Qt::LeftButton);
    // The release goes to the same widget, so `target` has to outlive whatever the drag runner
    // does.
    send(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

class GalleryCardTest : public DockModelTest {
protected:
    ~GalleryCardTest() override
    {
        // The runner is static and the tests' lambdas capture locals by reference, so it must not
        // be left for the next test.
        GalleryCard::setDragRunner({});
        // deleteLater() only posts an event; this delivers it for every object while the base
        // fixture's members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A card shown at its size.
    std::unique_ptr<GalleryCard> shownCard(
        GalleryEntry shown, DockModel& model, DockEdge edge = DockEdge::bottom)
    {
        // The card takes the model by reference, so callers declare the model first and the card
        // is destroyed before it.
        auto card = std::make_unique<GalleryCard>(std::move(shown), edge, model);
        card->resize(card->sizeHint());
        card->show();
        return card;
    }
};

} // namespace

TEST_F(GalleryCardTest, PreviewCaptionAndCornerFollowTheEdge)
{
    const auto model = makeModel({});
    // The expected width is the wider of the preview and 96: the 135 wide clock gives 135, the 55
    // wide date gives 96, and the 70 wide side edge previews give 96.
    const struct {
        GalleryEntry shown;
        DockEdge edge;
        QSize preview;
        int width; // of the card, the caption row's
        const char* caption;
        // How a screen reader names the card: with the kind where the caption names a style.
        const char* spoken;
    } cases[] = {
        {entry(WidgetKind::clock, "analog"), DockEdge::bottom, {135, 55}, 135, "Clock", "Clock"},
        {entry(WidgetKind::calendar, "date"), DockEdge::bottom, {55, 55}, 96, "Date", "Date (Calendar)"},
        {entry(WidgetKind::stopwatch), DockEdge::bottom, {121, 55}, 121, "Stopwatch", "Stopwatch"},
        {entry(WidgetKind::calendar, "next"), DockEdge::left, {70, 88}, 96, "Next event",
            "Next event (Calendar)"},
        {entry(WidgetKind::clock, "analog"), DockEdge::right, {70, 95}, 96, "Clock", "Clock"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.id().toStdString());
        const auto card = shownCard(c.shown, *model, c.edge);
        EXPECT_EQ(card->previewFrame()->geometry(), QRect(QPoint(0, 0), c.preview));
        EXPECT_EQ(card->sizeHint().width(), c.width);
        EXPECT_EQ(card->addButton()->geometry().right() + 1, c.width);
        EXPECT_EQ(card->captionLabel()->text(), c.caption);
        EXPECT_EQ(card->accessibleName(), c.spoken);
        EXPECT_EQ(card->addButton()->toolTip(), "Add to Dock");
        // A screen reader tells the forty-odd buttons apart by the widget each adds.
        EXPECT_EQ(card->addButton()->accessibleName(),
            QStringLiteral("Add %1 to the Dock").arg(QLatin1String(c.spoken)));
        EXPECT_DOUBLE_EQ(qobject_cast<RoundedClip*>(card->previewFrame()->graphicsEffect())->radius(), 13.2);
        // A card has either a live view or a mock one; the cast gives both branches a common
        // pointer type.
        const QWidget* inner = card->liveView() ? static_cast<QWidget*>(card->liveView()) : card->mockView();
        EXPECT_DOUBLE_EQ(ViewEnvironment::value(inner, widgetCornerRadius).value_or(0), 13.2);
        EXPECT_EQ(inner->size(), c.preview);
        // Only the three kinds that would show the user's own data are drawn as samples.
        EXPECT_EQ(card->mockView() != nullptr, c.shown.kind == WidgetKind::calendar);
        if (card->mockView()) {
            EXPECT_EQ(card->mockView()->isVertical(), c.edge != DockEdge::bottom);
        }
    }
}

// On a side edge the caption row is 96 points wide: every style's caption reads whole there, in
// English and in German, shrunk and on two lines when it must be.
TEST_F(GalleryCardTest, EveryCaptionReadsWholeOnSideEdges)
{
    const auto model = makeModel({});
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    for (const bool inGerman : {false, true}) {
        // Cards are built after the translator is installed, in the pass they are checked in, so
        // that their texts come out in that language.
        if (inGerman)
            QCoreApplication::installTranslator(&german);
        QStringList cut;
        for (const WidgetKind kind : availableWidgetKinds())
            for (const WidgetStyle& style : styles(kind)) {
                const auto card = shownCard({kind, style}, *model, DockEdge::left);
                const QString caption = card->captionLabel()->text();
                const QStringList lines = card->shownCaption();
                // A caption broken over lines has to join back with spaces: "Next" and "event"
                // give "Next event", while a line cut short with an ellipsis does not match.
                if (lines.join(u' ') != caption)
                    cut << caption + QStringLiteral(" drawn as ") + lines.join(u'|');
            }
        if (inGerman)
            QCoreApplication::removeTranslator(&german);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
    }
}

TEST_F(GalleryCardTest, TheLivePreviewDrawsAnItemOfItsOwnAtTheGalleryUnit)
{
    // At 23:30 a date taken in a zone an hour ahead would already be 10 March; the sample's day
    // below must be the 9th.
    clock.setNow(QDateTime(QDate(2026, 3, 9), QTime(23, 30)));
    // The Dock holds a hydration widget too, so a preview that borrowed the docked item would be
    // caught by the ID check.
    const auto model = makeModel({widgetItem(WidgetKind::hydration)});
    const auto card = shownCard(entry(WidgetKind::hydration), *model, DockEdge::left);
    const WidgetContext context = card->liveView()->context();
    EXPECT_EQ(context.unit, 44);
    EXPECT_EQ(context.edge, DockEdge::left);
    EXPECT_EQ(context.size, QSizeF(70, std::round(70 * defaultStyle(WidgetKind::hydration).verticalHeight)));
    EXPECT_EQ(context.model, model.get());
    EXPECT_EQ(context.item.id, card->previewItem().id);
    EXPECT_NE(context.item.id, model->layout().activeProfile().items.first().id);
    EXPECT_EQ(context.item.settings,
        (QMap<QString, QString> {{"count", "3"}, {"day", "2026-03-09"}, {"style", "standard"}}));
}

TEST_F(GalleryCardTest, PlusAppendsOnlyTheStyleAndTheCheckMarkReturnsAfterTheEarliestPress)
{
    const DockItem app = appItem("/usr/share/applications/a.desktop");
    const DockItem folder = makeItem(DockItem::Kind::folder("file:///tmp/"));
    // The folder comes last to show where the new item goes: after the app, at index 1, with the
    // folder moved to index 2.
    const auto model = makeModel({app, folder});
    const auto card = shownCard(entry(WidgetKind::hydration), *model);

    card->addButton()->click();
    const QList<DockItem> items = model->layout().activeProfile().items;
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1].kind, DockItem::Kind::widget(WidgetKind::hydration));
    // The preview's own count and day must not come along: the docked item starts with the style
    // alone.
    EXPECT_EQ(items[1].settings, (QMap<QString, QString> {{"style", "standard"}}));
    EXPECT_NE(items[1].id, card->previewItem().id);
    EXPECT_EQ(items[2], folder);
    EXPECT_TRUE(card->didAdd());

    // Counted from the first press, the second comes at 1000 ms, and the mark still stands at 1199
    // and is gone at 1200. The same delay from the second press would end at 2200, where the last
    // check finds the mark still gone.
    scheduler.advance(1000ms);
    card->addButton()->click();
    EXPECT_EQ(model->layout().activeProfile().items.size(), 4);
    scheduler.advance(199ms);
    EXPECT_TRUE(card->didAdd());
    scheduler.advance(1ms);
    EXPECT_FALSE(card->didAdd()) << "the first press's task ends the check mark";
    scheduler.advance(1000ms);
    EXPECT_FALSE(card->didAdd());
}

TEST_F(GalleryCardTest, ACardGoneDuringTheCheckMarkIsNeverTouched)
{
    const auto model = makeModel({});
    auto card = shownCard(entry(WidgetKind::clock), *model);
    card->addButton()->click();
    card.reset();
    // Two seconds go past the 1200 ms at which the check mark ends, so a task that still reached
    // for the card would do so here.
    scheduler.advance(2s);
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

TEST_F(GalleryCardTest, OnlyTheStopwatchAndFocusTimerPreviewsTakeClicks)
{
    const DockItem docked = widgetItem(WidgetKind::stopwatch);
    const auto model = makeModel({docked});
    const auto watch = shownCard(entry(WidgetKind::stopwatch), *model);
    // The point is in the view's coordinates but also serves card->childAt(), since the preview
    // sits at the card's origin.
    const QPoint middle = watch->liveView()->rect().center();
    EXPECT_TRUE(watch->liveView()->isAncestorOf(watch->childAt(middle)));
    click(watch->liveView(), middle);
    EXPECT_TRUE(Stopwatch::of(*model, watch->previewItem().id)->isRunning());
    EXPECT_FALSE(Stopwatch::of(*model, docked.id)->isRunning()) << "the Dock's stopwatch is another";
    click(watch->liveView(), middle);
    EXPECT_FALSE(Stopwatch::of(*model, watch->previewItem().id)->isRunning());

    const auto timer = shownCard(entry(WidgetKind::focusTimer), *model);
    EXPECT_TRUE(timer->liveView()->isAncestorOf(timer->childAt(timer->liveView()->rect().center())));

    for (const WidgetKind kind :
        {WidgetKind::clock, WidgetKind::weather, WidgetKind::note, WidgetKind::battery}) {
        SCOPED_TRACE(rawName(kind).toStdString());
        const auto card = shownCard(entry(kind), *model);
        // The press lands on the frame, which may make it a drag, never on the widget.
        EXPECT_EQ(card->childAt(card->previewFrame()->rect().center()), card->previewFrame());
    }
    const auto mock = shownCard(entry(WidgetKind::nowPlaying), *model);
    EXPECT_EQ(mock->childAt(mock->previewFrame()->rect().center()), mock->previewFrame());
}

TEST_F(GalleryCardTest, ADragCarriesOnlyTheWidgetsTextAsACopy)
{
    const auto model = makeModel({});
    QStringList carried;
    QList<QStringList> formats;
    // The runner takes the place of the drag's own loop, which would wait for a real pointer; what
    // it returns is the drop's outcome.
    GalleryCard::setDragRunner([&](QDrag& drag, Qt::DropActions actions) {
        carried << drag.mimeData()->text();
        formats << drag.mimeData()->formats();
        EXPECT_EQ(actions, Qt::CopyAction);
        EXPECT_FALSE(drag.pixmap().isNull());
        return Qt::CopyAction;
    });
    const auto clockCard = shownCard(entry(WidgetKind::clock, "digital"), *model);
    const QPoint at = clockCard->previewFrame()->rect().center();
    // Short of the drag distance a move is nothing.
    send(clockCard->previewFrame(), QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(clockCard->previewFrame(), QEvent::MouseMove, at + QPoint(1, 0), Qt::LeftButton);
    send(clockCard->previewFrame(), QEvent::MouseButtonRelease, at, Qt::NoButton);
    EXPECT_TRUE(carried.isEmpty());
    drag(clockCard->previewFrame(), at);

    // This view takes clicks itself, yet a press on it that moves far enough must still become a
    // drag.
    const auto timerCard = shownCard(entry(WidgetKind::focusTimer), *model);
    drag(timerCard->liveView(), timerCard->liveView()->rect().center());
    const auto mockCard = shownCard(entry(WidgetKind::reminders, "count"), *model);
    drag(mockCard->previewFrame(), QPoint(5, 5));
    // The caption row starts no drag.
    drag(mockCard->captionLabel(), QPoint(5, 5));

    // Three entries from five gestures, in order: neither the one pixel move nor the caption row
    // adds any. The middle field is the kind's own text, which for focusTimer is "timer".
    EXPECT_EQ(carried,
        (QStringList {"pelvane-widget:clock:digital", "pelvane-widget:timer:standard",
            "pelvane-widget:reminders:count"}));
    // Other programs see plain text only; the second type tells text fields of the Dock the drag is
    // its own, so that the text never lands in a note.
    for (const QStringList& types : formats)
        EXPECT_EQ(types, (QStringList {"text/plain", DockDrag::mimeType}));
}

TEST_F(GalleryCardTest, ADraggedStopwatchPreviewDoesNotStart)
{
    const auto model = makeModel({});
    int drags = 0;
    GalleryCard::setDragRunner([&](QDrag&, Qt::DropActions) {
        ++drags;
        return Qt::IgnoreAction;
    });
    const auto card = shownCard(entry(WidgetKind::stopwatch), *model);
    // An ordinary click at this point starts the stopwatch, so the press must no longer count as a
    // click once the drag has begun.
    drag(card->liveView(), card->liveView()->rect().center());
    EXPECT_EQ(drags, 1);
    EXPECT_FALSE(Stopwatch::of(*model, card->previewItem().id)->isRunning());
}

TEST_F(GalleryCardTest, ADropThatChangesTheDockOrClosesTheGalleryDuringTheDragIsSafe)
{
    const auto model = makeModel({});
    auto gallery = std::make_unique<QWidget>();
    auto* card
        = new GalleryCard(entry(WidgetKind::clock, "digital"), DockEdge::bottom, *model, gallery.get());
    card->resize(card->sizeHint());
    gallery->show();
    QPointer<GalleryCard> watched(card);
    // The runner is called from within the card's handling of the move, so gallery.reset() deletes
    // the card while its own code is still on the stack. Nothing that runs after the runner
    // returns may touch the card.
    GalleryCard::setDragRunner([&](QDrag& drag, Qt::DropActions) {
        // What the bar's drop does, then the window going away before the drag has returned.
        model->insertBefore(DockItem::Kind::widget(WidgetKind::clock), std::nullopt,
            {{"style", WidgetDrag::parse(drag.mimeData()->text())->style.id}});
        EXPECT_EQ(watched, card) << "the card is not rebuilt";
        gallery.reset();
        return Qt::CopyAction;
    });
    // The release went to the drag; the frame it was pressed on is gone.
    send(card->previewFrame(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(card->previewFrame(), QEvent::MouseMove, QPoint(5 + QApplication::startDragDistance() + 2, 5),
        Qt::LeftButton);
    EXPECT_TRUE(watched.isNull());
    ASSERT_EQ(model->layout().activeProfile().items.size(), 1);
    EXPECT_EQ(model->layout().activeProfile().items[0].settings.value("style"), "digital");
}
