/*
 * Checks the gallery window as a whole: which cards and headings a search, a category and the
 * Dock's edge leave showing, and how the rows wrap and scroll. The fixture makes a fresh model and
 * an exposed window for every test. Input goes in through the search field, the sidebar rows, the
 * setters or an edit of the model, and the results are read back from the cards and sections.
 * Filtering is expected to hide cards and never to delete them, so that a preview keeps its state.
 * What settles later, such as new row heights or a scroll, is waited for in the event loop.
 */
#include "widgets/gallery/WidgetGalleryView.h"

#include "model/DockModelFixture.h"
#include "widgets/gallery/GalleryCard.h"
#include "widgets/gallery/WidgetMockPreview.h"
#include "widgets/host/WidgetView.h"
#include "widgets/kit/Spring.h"
#include "widgets/time/Stopwatch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class WidgetGalleryViewTest : public DockModelTest {
protected:
    // Declared before the gallery, which takes it by reference, so that it is destroyed after it.
    std::unique_ptr<DockModel> model = makeModel({});
    std::unique_ptr<WidgetGalleryView> gallery;

    void SetUp() override
    {
        gallery = std::make_unique<WidgetGalleryView>(*model);
        gallery->resize(640, 560);
        gallery->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(gallery.get()));
    }

    // isVisibleTo() also sees a hidden section above the card, and it counts a card that is merely
    // scrolled out of view.
    QStringList shownCards() const
    {
        QStringList ids;
        for (GalleryCard* card : gallery->cards())
            if (card->isVisibleTo(gallery.get()))
                ids << card->entry().id();
        return ids;
    }

    QList<QPointer<GalleryCard>> watchCards() const
    {
        // A QPointer turns null when its card is deleted, which a plain pointer could not show if
        // a new card took the same address.
        QList<QPointer<GalleryCard>> watched;
        for (GalleryCard* card : gallery->cards())
            watched << card;
        return watched;
    }

    void setEdge(DockEdge edge)
    {
        // The gallery is not told directly: it has to follow the model's own change.
        model->editLayout([edge](DockLayout& layout) { layout.settings.edge = edge; });
    }
};

} // namespace

TEST_F(WidgetGalleryViewTest, TheSidebarListsAllWidgetsAndTheEightCategories)
{
    QStringList titles;
    for (QAbstractButton* row : gallery->sidebarRows())
        titles << row->accessibleName();
    EXPECT_EQ(titles,
        (QStringList {"All Widgets", "Clocks", "Calendar", "Reminders", "Sticky Notes", "Media", "System",
            "Weather", "Stocks"}));
    EXPECT_EQ(gallery->searchField()->placeholderText(), "Search widgets");
    EXPECT_EQ(gallery->cards().size(), 43);
    EXPECT_EQ(shownCards().size(), 43);
    EXPECT_FALSE(gallery->nothingFound()->isVisibleTo(gallery.get()));

    // The rows stay as they are whatever the search.
    QTest::keyClicks(gallery->searchField(), "zzz");
    EXPECT_EQ(gallery->sidebarRows().size(), 9);
    EXPECT_TRUE(gallery->nothingFound()->isVisibleTo(gallery.get()));
    EXPECT_EQ(gallery->nothingFound()->text(), "Nothing found.");
    EXPECT_TRUE(shownCards().isEmpty());
}

TEST_F(WidgetGalleryViewTest, KeystrokesAndAnEdgeChangeKeepEveryCardAndARunningPreview)
{
    const auto watched = watchCards();
    GalleryCard* stopwatchCard = gallery->card("stopwatch.standard");
    ASSERT_TRUE(stopwatchCard);
    // Stopwatch::of() looks the stopwatch up by item ID, so getting this same object again later
    // shows that the preview's item was kept.
    const auto stopwatch = Stopwatch::of(*model, stopwatchCard->previewItem().id);
    stopwatch->toggle();
    WidgetView* stopwatchView = stopwatchCard->liveView();

    QTest::keyClicks(gallery->searchField(), "weath");
    EXPECT_EQ(gallery->search(), "weath");
    EXPECT_EQ(shownCards(), (QStringList {"weather.current", "weather.conditions", "weather.forecast"}));
    EXPECT_EQ(gallery->shownSections().size(), 1);
    EXPECT_FALSE(gallery->section(WidgetCategory::clocks)->isVisibleTo(gallery.get()));

    // The stopwatch and clock cards are hidden by the search at this point; they have to take the
    // new edge all the same.
    setEdge(DockEdge::left);
    for (const auto& card : watched)
        ASSERT_FALSE(card.isNull()) << "no card is made again";
    EXPECT_EQ(gallery->cards().size(), 43);
    EXPECT_EQ(stopwatchCard->liveView(), stopwatchView);
    EXPECT_TRUE(stopwatch->isRunning());
    EXPECT_EQ(Stopwatch::of(*model, stopwatchCard->previewItem().id), stopwatch);
    EXPECT_EQ(stopwatchView->context().edge, DockEdge::left);
    EXPECT_EQ(gallery->card("clock.analog")->previewFrame()->size(), QSize(70, 95));
    // The rows are wrapped again at the cards' new sizes, and every section is as tall as its rows.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // 112 + 6 + 20 is 138, one card's height. The container matching it means that the weather
        // cards share a single row and no space is left over.
        const QWidget* rows = gallery->card("weather.forecast")->parentWidget();
        return gallery->card("weather.forecast")->height() == 112 + 6 + 20
            && rows->height() == rows->heightForWidth(rows->width()) && rows->height() == 112 + 6 + 20;
    }));
    EXPECT_TRUE(gallery->card("calendar.agenda")->mockView()->isVertical());

    // The search is now "weat", not empty, so the way back to the bottom edge is also made on a
    // searched list.
    QTest::keyClick(gallery->searchField(), Qt::Key_Backspace);
    setEdge(DockEdge::bottom);
    EXPECT_EQ(gallery->card("clock.analog")->previewFrame()->size(), QSize(135, 55));
    EXPECT_FALSE(gallery->card("calendar.agenda")->mockView()->isVertical());
    for (const auto& card : watched)
        ASSERT_FALSE(card.isNull());
}

TEST_F(WidgetGalleryViewTest, ACategoryNarrowsTheListAndScrollsOnTheSpring)
{
    gallery->sidebarRow(WidgetCategory::weather)->click();
    EXPECT_EQ(gallery->category(), WidgetCategory::weather);
    EXPECT_EQ(shownCards(), (QStringList {"weather.current", "weather.conditions", "weather.forecast"}));
    EXPECT_EQ(gallery->scrollAnimation()->spring(), (Spring {0.5, 0.85}));

    // The category stays chosen while the search changes; a search that matches only elsewhere finds
    // nothing.
    QTest::keyClicks(gallery->searchField(), "digital");
    EXPECT_EQ(gallery->category(), WidgetCategory::weather);
    EXPECT_TRUE(shownCards().isEmpty());
    EXPECT_TRUE(gallery->nothingFound()->isVisibleTo(gallery.get()));
    gallery->searchField()->clear();

    // Back to every category: no scroll starts.
    gallery->scrollAnimation()->stop();
    // The animation is stopped and the bar put at 0 first; a scroll left over from the weather row
    // would otherwise look like one started by the next click.
    gallery->scrollArea()->verticalScrollBar()->setValue(0);
    gallery->sidebarRow(std::nullopt)->click();
    EXPECT_EQ(gallery->category(), std::nullopt);
    EXPECT_EQ(gallery->scrollAnimation()->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(shownCards().size(), 43);

    // A category low in the list is scrolled to the top of the area.
    gallery->scrollArea()->verticalScrollBar()->setValue(
        gallery->scrollArea()->verticalScrollBar()->maximum());
    gallery->setCategory(WidgetCategory::stocks);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return gallery->scrollAnimation()->state() == QAbstractAnimation::Stopped; }, 5000));
    // The bar cannot go past its maximum: if the section lay at 300 but the bar ended at 120, the
    // scroll would rest at 120.
    EXPECT_EQ(gallery->scrollArea()->verticalScrollBar()->value(),
        std::min(gallery->section(WidgetCategory::stocks)->y(),
            gallery->scrollArea()->verticalScrollBar()->maximum()));
}

TEST_F(WidgetGalleryViewTest, CardsWrapInRowsOfTheirOwnWidth)
{
    // The clock's three cards (135, 110 and 165 wide) and the world clock's fill rows of the
    // content's width, 14 apart, from the leading edge.
    const QWidget* area = gallery->card("clock.analog")->parentWidget();
    QList<QRect> frames;
    for (const char* id : {"clock.analog", "clock.digital", "clock.seconds", "worldClock.city"})
        frames << gallery->card(QString::fromUtf8(id))->geometry();
    EXPECT_EQ(frames[0].topLeft(), QPoint(0, 0));
    EXPECT_EQ(frames[1].topLeft(), QPoint(135 + 14, 0));
    EXPECT_EQ(frames[1].width(), 110);
    // 135 + 14 + 110 + 14 + 165 = 438 does not fit in the content (640 less the sidebar and padding).
    ASSERT_LT(area->width(), 438);
    // The first two cards take 135 + 14 + 110 = 259, so the third starts a new row, one card
    // height plus 14 down.
    EXPECT_EQ(frames[2].topLeft(), QPoint(0, frames[0].height() + 14));
    EXPECT_EQ(frames[3].top(), frames[2].top());
    // 165 + 14 puts the world clock at 179, in the row that the third clock card began: a new kind
    // in the same category does not start a row of its own.
    EXPECT_EQ(frames[3].left(), 165 + 14);
}

// A heading stands only over cards: a category without a kind has none, and a search or a chosen
// category hides the headings whose cards it hides.
TEST_F(WidgetGalleryViewTest, NoHeadingWithoutCards)
{
    QStringList categoryTitles;
    for (const WidgetCategory category : allCases<WidgetCategory>())
        categoryTitles << title(category);
    const auto headingsOverNothing = [&] {
        QStringList alone;
        for (const QLabel* label : gallery->scrollArea()->widget()->findChildren<QLabel*>()) {
            if (!categoryTitles.contains(label->text()) || !label->isVisibleTo(gallery.get()))
                continue;
            const QList<GalleryCard*> cards = label->parentWidget()->findChildren<GalleryCard*>();
            // none_of is true for an empty list, so a heading with no cards at all is reported, as
            // is one whose cards are all hidden.
            if (std::ranges::none_of(
                    cards, [&](GalleryCard* card) { return card->isVisibleTo(gallery.get()); }))
                alone << label->text();
        }
        return alone;
    };
    EXPECT_EQ(headingsOverNothing(), QStringList());
    EXPECT_EQ(gallery->section(WidgetCategory::business), nullptr);
    for (const char* search : {"clock", "stocks", "zzz"}) {
        SCOPED_TRACE(search);
        gallery->setSearch(QString::fromLatin1(search));
        EXPECT_EQ(headingsOverNothing(), QStringList());
    }
    // "zzz" is cleared first so that the category alone decides what shows.
    gallery->setSearch({});
    gallery->setCategory(WidgetCategory::weather);
    EXPECT_EQ(headingsOverNothing(), QStringList());
}
