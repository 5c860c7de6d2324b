#include "widgets/popout/PopoutTopBar.h"

#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutDismiss.h"
#include "widgets/popout/PopoutBackButton.h"
#include "widgets/popout/PopoutCustomizePage.h"
#include "widgets/popout/PopoutIconButton.h"
#include "widgets/popout/PopoutNavigation.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace pelvane {
namespace {

constexpr int barWidth = 292;

// A popout's surroundings: the page stack and a dismiss action that counts, set on a host view
// that holds the bar, as the popout sets them.
class PopoutTopBarTest : public ::testing::Test {
protected:
    // Declared before host so that it is destroyed after it: the host deletes the bar, which was
    // given a reference to this object.
    PopoutNavigation navigation;
    int dismissals = 0;
    QWidget host;
    // Owned by host as its Qt child, so the fixture never deletes it.
    PopoutTopBar* bar;

    PopoutTopBarTest()
    {
        navigation.setTitle(QStringLiteral("Weather"));
        // Both environment values are set before the bar is built, so they are there whenever it
        // looks them up.
        ViewEnvironment::set(&host, dismissPopout, PopoutDismiss {[this] { ++dismissals; }});
        ViewEnvironment::set(&host, popoutNavigation, QPointer(&navigation));
        bar = new PopoutTopBar(navigation, &host);
        bar->resize(barWidth, PopoutTopBar::barHeight);
        host.resize(bar->size());
        host.show();
    }

    // The page builds no view, which is enough for tests that look at the bar and the stack alone.
    void push(const QString& title)
    {
        navigation.push(title, [](const WidgetContext&, QWidget*) -> PopoutView* { return nullptr; });
    }

    static void click(QWidget* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    QImage snapshot()
    {
        // Laid out as shown, so the image is what a user sees.
        QCoreApplication::processEvents();
        return renderWidget(*bar, Qt::white);
    }
};

TEST_F(PopoutTopBarTest, ShowsTheRootOrThePage)
{
    // depth is the number of pages pushed on the root; the last four flags say which controls must
    // then show.
    const struct {
        const char* name;
        bool canCustomize;
        int depth;
        bool title, back, pageTitle, customize;
    } cases[] = {
        {"root", false, 0, true, false, false, false},
        {"root that can be customized", true, 0, true, false, false, true},
        // A pushed page never offers Customize, even where the root does.
        {"page", true, 1, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the pages of the case before are removed first.
        while (!navigation.pages().isEmpty())
            navigation.pop();
        navigation.setCanCustomize(c.canCustomize);
        for (int i = 0; i < c.depth; ++i)
            push(QStringLiteral("Calendars"));
        // isHidden() reports the control's own state, whereas isVisible() would also depend on its
        // ancestors being shown.
        EXPECT_EQ(!bar->rootTitle()->isHidden(), c.title);
        EXPECT_EQ(!bar->backButton()->isHidden(), c.back);
        EXPECT_EQ(!bar->pageTitle()->isHidden(), c.pageTitle);
        EXPECT_EQ(!bar->customizeButton()->isHidden(), c.customize);
        EXPECT_FALSE(bar->closeButton()->isHidden());
        if (c.title) {
            EXPECT_EQ(bar->rootTitle()->text(), QStringLiteral("Weather"));
        }
        if (c.pageTitle) {
            EXPECT_EQ(bar->pageTitle()->text(), QStringLiteral("Calendars"));
        }
    }
}

TEST_F(PopoutTopBarTest, ThePageTitleIsCentredClearOfTheButtons)
{
    push(QStringLiteral("A page title far too long to fit between the Back and Close buttons of the bar"));
    // Lets the pending layout run; the geometry read below could otherwise date from before the
    // push.
    QCoreApplication::processEvents();
    const QRect title = bar->pageTitle()->geometry();
    EXPECT_EQ(title.left(), PopoutTopBar::pageTitleMargin);
    // The last column of a bar 292 wide is 291, hence the 1. The overlong title fills all the room
    // it may have, so equal margins on both sides prove that it is centred.
    EXPECT_EQ(barWidth - 1 - title.right(), PopoutTopBar::pageTitleMargin);
    // U+2026 is the ellipsis, which shows that the title was cut short and did not run under the
    // buttons.
    EXPECT_TRUE(bar->pageTitle()->shownText().endsWith(QChar(0x2026)));
    EXPECT_LT(bar->backButton()->geometry().right(), title.left());
    EXPECT_GT(bar->closeButton()->geometry().left(), title.right());
}

TEST_F(PopoutTopBarTest, BackReturnsOnePageAtATimeToTheRoot)
{
    navigation.setCanCustomize(true);
    push(QStringLiteral("Calendars"));
    push(QStringLiteral("Work"));
    EXPECT_EQ(bar->pageTitle()->text(), QStringLiteral("Work"));
    click(bar->backButton());
    // From two pages deep, one click removes Work alone and uncovers Calendars; the second reaches
    // the root.
    EXPECT_EQ(navigation.pages().size(), 1);
    EXPECT_EQ(bar->pageTitle()->text(), QStringLiteral("Calendars"));
    click(bar->backButton());
    EXPECT_TRUE(navigation.pages().isEmpty());
    EXPECT_FALSE(bar->rootTitle()->isHidden());
    EXPECT_FALSE(bar->customizeButton()->isHidden());
    EXPECT_TRUE(bar->backButton()->isHidden());
    // Back at the root must not turn into closing the popout.
    EXPECT_EQ(dismissals, 0);
}

TEST_F(PopoutTopBarTest, CloseDismissesTheWholePopoutOnceFromAnyDepth)
{
    push(QStringLiteral("Calendars"));
    push(QStringLiteral("Work"));
    EXPECT_EQ(bar->closeButton()->toolTip(), QStringLiteral("Close"));
    click(bar->closeButton());
    EXPECT_EQ(dismissals, 1);
    // Closing is the popout's business: the stack is left as it was.
    EXPECT_EQ(navigation.pages().size(), 2);
}

TEST_F(PopoutTopBarTest, CustomizePushesTheCustomizePage)
{
    navigation.setCanCustomize(true);
    EXPECT_EQ(bar->customizeButton()->toolTip(), QStringLiteral("Customize"));
    click(bar->customizeButton());
    ASSERT_EQ(navigation.pages().size(), 1);
    const PopoutNavigation::Page& page = navigation.pages().last();
    EXPECT_EQ(page.title, QStringLiteral("Customize"));
    const WidgetContext context = widgetContext(WidgetKind::battery, DockEdge::bottom);
    // The factory gets no parent, so the unique_ptr is the view's sole owner.
    std::unique_ptr<PopoutView> view(page.content(context, nullptr));
    auto* customize = dynamic_cast<PopoutCustomizePage*>(view.get());
    // Stops the test on a wrong page type, since the next line dereferences the pointer.
    ASSERT_NE(customize, nullptr);
    // The context handed to the factory must reach the page, or it would customize some other
    // item.
    EXPECT_EQ(customize->context().item.id, context.item.id);
}

TEST_F(PopoutTopBarTest, HoverDeepensTheDiscsAndFadesBack)
{
    // Sends the event straight to the view, so the result does not depend on where the real
    // pointer is.
    const auto hover = [](QWidget* view, bool inside) {
        QEvent event(inside ? QEvent::Enter : QEvent::Leave);
        QCoreApplication::sendEvent(view, &event);
    };
    // Beside the symbol, inside the disc.
    const auto disc = [](PopoutIconButton* button) { return qAlpha(renderWidget(*button).pixel(4, 11)); };
    PopoutIconButton* close = bar->closeButton();
    const int resting = disc(close);
    hover(close, true);
    EXPECT_TRUE(close->isHovered());
    // Hover doubles the disc's alpha: a resting 20, for example, must become 40, give or take 2.
    EXPECT_NEAR(disc(close), 2 * resting, 2);
    hover(close, false);
    EXPECT_EQ(disc(close), resting);

    push(QStringLiteral("Customize"));
    PopoutBackButton* back = bar->backButton();
    // Gives the button its natural size directly, without waiting for the bar's layout to run
    // after the push.
    back->resize(back->sizeHint());
    // Finds the highest alpha anywhere in the button. Where its strokes fall depends on the font,
    // so no fixed pixel could be relied on.
    const auto strongest = [&] {
        const QImage image = renderWidget(*back);
        int alpha = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                alpha = std::max(alpha, qAlpha(image.pixel(x, y)));
        }
        return alpha;
    };
    EXPECT_EQ(strongest(), 255);
    hover(back, true);
    // 0.75 * 255 is 191.25, so with the margin of 2 the strongest pixel may be 190 to 193.
    EXPECT_NEAR(strongest(), 0.75 * 255, 2);
}

TEST_F(PopoutTopBarTest, Snapshots)
{
    navigation.setCanCustomize(true);
    // Taken before the push, while the root title and Customize still show.
    const QImage root = snapshot();
    saveSnapshot(root, QStringLiteral("topbar-root-customize"));
    EXPECT_EQ(root.size(), QSize(barWidth, PopoutTopBar::barHeight));

    push(QStringLiteral("Customize"));
    saveSnapshot(snapshot(), QStringLiteral("topbar-page"));
}

} // namespace
} // namespace pelvane
