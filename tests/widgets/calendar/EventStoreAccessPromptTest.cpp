#include "widgets/calendar/EventStoreAccessPrompt.h"

#include "support/FakeEventStore.h"
#include "support/FakeWorkspace.h"
#include "support/ManualScheduler.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/calendar/EventStoreService.h"

#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {

namespace {

WidgetStyle sized(double width, double verticalHeight)
{
    WidgetStyle style = defaultStyle(WidgetKind::calendar);
    // No title: a size no kind has.
    style.title.clear();
    style.width = width;
    style.verticalHeight = verticalHeight;
    return style;
}

// A widget around the prompt that counts its own clicks, as the calendar tile toggles its popout.
class CountingTile final : public TappableWidget {
public:
    explicit CountingTile(WidgetContext context)
        : TappableWidget(std::move(context), nullptr)
    { }
    int clicks = 0;

protected:
    void click() override { ++clicks; }
};

class EventStoreAccessPromptTest : public ::testing::Test {
protected:
    ManualClock clock;
    ManualScheduler scheduler {clock};
    FakeEventStore store;
    FakeWorkspace workspace;
    EventStoreService service {clock, scheduler, store, &workspace};
};

} // namespace

TEST(EventStoreAccessPrompt, ShowsTheTextOnlyOnATileLargeEnoughAndPlacesItByEdge)
{
    const struct {
        const char* name;
        WidgetKind kind;
        DockEdge edge;
        std::optional<WidgetStyle> style;
        bool wide;
    } cases[] = {
        {"width 2.0 at the bottom", WidgetKind::calendar, DockEdge::bottom, sized(2.0, 1.0), true},
        {"width 1.99 at the bottom", WidgetKind::calendar, DockEdge::bottom, sized(1.99, 3.0), false},
        {"height 1.3 on the left", WidgetKind::calendar, DockEdge::left, sized(1.0, 1.3), true},
        {"height 1.25 on the right", WidgetKind::calendar, DockEdge::right, sized(4.0, 1.25), false},
        {"calendar next at the bottom", WidgetKind::calendar, DockEdge::bottom,
            style(WidgetKind::calendar, u"next"), true},
        {"calendar next on the left", WidgetKind::calendar, DockEdge::left,
            style(WidgetKind::calendar, u"next"), false},
        {"reminders count at the bottom", WidgetKind::reminders, DockEdge::bottom,
            style(WidgetKind::reminders, u"count"), false},
        {"reminders count on the left", WidgetKind::reminders, DockEdge::left,
            style(WidgetKind::reminders, u"count"), false},
        {"reminders list at the bottom", WidgetKind::reminders, DockEdge::bottom,
            style(WidgetKind::reminders, u"list"), true},
        {"reminders list on the right", WidgetKind::reminders, DockEdge::right,
            style(WidgetKind::reminders, u"list"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WidgetContext context = widgetContext(c.kind, c.edge, 48, c.style);
        const EntityType type = c.kind == WidgetKind::calendar ? EntityType::event : EntityType::reminder;
        EventStoreAccessPrompt prompt(context, type, static_cast<EventStoreService*>(nullptr));
        prompt.resize(context.size.toSize());
        saveSnapshot(renderWidget(prompt, Qt::white), QString::fromLatin1(c.name));
        const QRectF tile = prompt.rect();
        const QRectF glyph = prompt.glyphRect();
        const qreal h = context.referenceHeight();
        EXPECT_NEAR(glyph.width(), 0.62 * h, 1e-9);
        EXPECT_EQ(EventStoreAccessPrompt::isWide(context), c.wide);
        if (!c.wide) {
            EXPECT_TRUE(prompt.textLines().isEmpty());
            EXPECT_NEAR(glyph.center().x(), tile.center().x(), 1e-9);
            EXPECT_NEAR(glyph.center().y(), tile.center().y(), 1e-9);
            continue;
        }
        // At most two lines at the bottom, three at the side; the kinds' own styles have room for
        // the whole call to action, the narrowest wide tile cuts it short.
        EXPECT_FALSE(prompt.textLines().isEmpty());
        EXPECT_LE(prompt.textLines().size(), isHorizontal(c.edge) ? 2 : 3);
        if (c.style->title.size()) {
            EXPECT_EQ(prompt.textLines().join(QLatin1Char(' ')), EventStoreAccessPrompt::callToAction(type));
        }
        const QRectF text = prompt.textRect();
        EXPECT_TRUE(tile.contains(text)) << text.top() << " " << text.bottom();
        if (isHorizontal(c.edge)) {
            // Glyph first at the leading inset, the text beside it, both centred across.
            EXPECT_NEAR(glyph.left(), context.padding().left(), 1e-9);
            EXPECT_GT(text.left(), glyph.right());
            EXPECT_NEAR(glyph.center().y(), tile.center().y(), 1e-9);
            EXPECT_NEAR(text.center().y(), tile.center().y(), 1e-9);
        } else {
            // The glyph above the centred text.
            EXPECT_NEAR(glyph.center().x(), tile.center().x(), 1e-9);
            EXPECT_GT(text.top(), glyph.bottom());
            EXPECT_NEAR(text.center().x(), tile.center().x(), 1e-9);
        }
    }
}

TEST_F(EventStoreAccessPromptTest, AClickAnywhereAsksForAccessOrOpensTheSettingsButNeverReachesTheTile)
{
    store.answersAtOnce = false;
    const WidgetContext context = widgetContext(WidgetKind::calendar, DockEdge::bottom);
    CountingTile tile(context);
    tile.resize(context.size.toSize());
    auto* prompt = new EventStoreAccessPrompt(context, EntityType::event, &service, &tile);
    prompt->resize(tile.size());
    tile.show();
    EXPECT_EQ(prompt->toolTip(), "pelvane needs access to show your next events.");

    // Undecided: the empty trailing end of the tile asks.
    const QPoint emptyEnd(prompt->width() - 3, prompt->height() - 3);
    QTest::mouseClick(prompt, Qt::LeftButton, {}, emptyEnd);
    EXPECT_EQ(store.connectRequests, 1);
    EXPECT_EQ(tile.clicks, 0);
    EXPECT_TRUE(workspace.openedURLs.isEmpty());

    // Other buttons are the host's (its context menu).
    QTest::mouseClick(prompt, Qt::RightButton, {}, emptyEnd);
    EXPECT_EQ(store.connectRequests, 1);

    // Refused: a click opens the calendars' privacy settings.
    store.answerConnect(false);
    ASSERT_EQ(service.eventAccess(), EventStoreAccess::denied);
    QTest::mouseClick(prompt, Qt::LeftButton, {}, prompt->rect().center());
    EXPECT_EQ(workspace.openedURLs, QStringList {EventStoreService::privacySettingsURL(EntityType::event)});
    EXPECT_EQ(tile.clicks, 0);
}

TEST_F(EventStoreAccessPromptTest, TheRemindersPromptAsksForReminders)
{
    service.activate(EntityType::reminder);
    ASSERT_EQ(service.reminderAccess(), EventStoreAccess::granted);
    const WidgetContext context = widgetContext(WidgetKind::reminders, DockEdge::left);
    EventStoreAccessPrompt prompt(context, EntityType::reminder, &service);
    prompt.resize(context.size.toSize());
    prompt.show();
    EXPECT_EQ(prompt.toolTip(), "pelvane needs access to show your reminders.");
    EXPECT_EQ(EventStoreAccessPrompt::symbolName(EntityType::reminder), "checklist");
    EXPECT_EQ(EventStoreAccessPrompt::callToAction(EntityType::reminder), "Allow Reminders Access");
    // Decided: the reminders' pane opens, the calendars' would be wrong.
    QTest::mouseClick(&prompt, Qt::LeftButton);
    EXPECT_EQ(
        workspace.openedURLs, QStringList {EventStoreService::privacySettingsURL(EntityType::reminder)});
}

} // namespace pelvane
