#include "widgets/calendar/EventStoreAccessPrompt.h"

#include "support/FakeEventStore.h"
#include "support/FakeWorkspace.h"
#include "support/GermanCatalogue.h"
#include "support/ManualScheduler.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/kit/WidgetReadout.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>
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
        // Whether the text fits whole at a size that can be read, else the glyph stands alone.
        bool reads = wide;
    } cases[] = {
        {"width 2.0 at the bottom", WidgetKind::calendar, DockEdge::bottom, sized(2.0, 1.0), true, false},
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
        // Without a service the calendars are missing as surely as without the desktop's.
        EventStoreAccessPrompt prompt(context, type, static_cast<EventStoreService*>(nullptr));
        prompt.resize(context.size.toSize());
        saveSnapshot(renderWidget(prompt, Qt::white), QString::fromLatin1(c.name));
        const QRectF tile = prompt.rect();
        const QRectF glyph = prompt.glyphRect();
        const qreal h = context.referenceHeight();
        EXPECT_NEAR(glyph.width(), 0.62 * h, 1e-9);
        EXPECT_EQ(EventStoreAccessPrompt::isWide(context), c.wide);
        if (!c.reads) {
            EXPECT_TRUE(prompt.textLines().isEmpty());
            EXPECT_NEAR(glyph.center().x(), tile.center().x(), 1e-9);
            EXPECT_NEAR(glyph.center().y(), tile.center().y(), 1e-9);
            continue;
        }
        // At most two lines at the bottom, three at the side; the kinds' own styles have room for
        // the whole call to action, the narrowest wide tile none at a size that can be read.
        EXPECT_FALSE(prompt.textLines().isEmpty());
        EXPECT_LE(prompt.textLines().size(), isHorizontal(c.edge) ? 2 : 3);
        if (c.style->title.size()) {
            EXPECT_EQ(prompt.textLines().join(QLatin1Char(' ')), "No calendar service");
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

// The words are read whole or not shown at all: broken between words before they shrink, never
// shrunk below legibility (nor at all where the tile's font is smaller still), never cut short. A left
// Dock at 48 reads them, as a bottom one does. Left out, they are still the tile's name.
TEST(EventStoreAccessPrompt, TheTextIsReadableWholeOrLeftOut)
{
    QTranslator german;
    ASSERT_TRUE(loadGermanCatalogue(german));
    const auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });
    for (const bool inGerman : {false, true}) {
        if (inGerman)
            QCoreApplication::installTranslator(&german);
        const QString text = EventStoreService::noServiceText();
        for (const DockEdge edge : {DockEdge::bottom, DockEdge::left})
            for (const double unit : {32.0, 40.0, 48.0, 64.0, 96.0})
                for (const WidgetStyle& style : styles(WidgetKind::calendar)) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 at %3, %4")
                                     .arg(text, edge == DockEdge::left ? u"left" : u"bottom")
                                     .arg(unit)
                                     .arg(style.id)
                                     .toStdString());
                    const WidgetContext context = widgetContext(WidgetKind::calendar, edge, unit, style);
                    EventStoreAccessPrompt prompt(
                        context, EntityType::event, static_cast<EventStoreService*>(nullptr));
                    prompt.resize(context.size.toSize());
                    EXPECT_EQ(QAccessible::queryAccessibleInterface(&prompt)->text(QAccessible::Name), text);
                    const QStringList lines = prompt.textLines();
                    if (lines.isEmpty()) {
                        EXPECT_FALSE(!inGerman && unit >= 48 && EventStoreAccessPrompt::isWide(context))
                            << "left out where it can be read";
                        continue;
                    }
                    EXPECT_EQ(lines.join(u' '), text);
                    const QFont natural = isHorizontal(edge) ? context.headlineFont() : context.captionFont();
                    EXPECT_GE(prompt.textFont().pointSizeF() + 1e-6,
                        std::min(natural.pointSizeF(), WidgetReadout::legiblePointSize));
                    const QFontMetricsF metrics(prompt.textFont());
                    for (const QString& line : lines)
                        EXPECT_LE(metrics.horizontalAdvance(line), prompt.textRect().width());
                }
    }
}

// While the store is being reached the glyph stands alone; once it found no calendar service the
// tile says so, the whole in its tooltip, for either type. A click asks nothing and opens nothing
// of the desktop: it is the widget's popout toggle (which says the rest), never the tile's own click.
TEST_F(EventStoreAccessPromptTest, SaysTheServiceIsMissingOnceItIsAndAClickAsksNothing)
{
    store.answersAtOnce = false;
    for (const EntityType type : {EntityType::event, EntityType::reminder}) {
        SCOPED_TRACE(type == EntityType::event ? "calendar" : "reminders");
        const WidgetContext context = type == EntityType::event
            ? widgetContext(WidgetKind::calendar, DockEdge::bottom)
            : widgetContext(WidgetKind::reminders, DockEdge::left, 48, style(WidgetKind::reminders, u"list"));
        CountingTile tile(context);
        tile.resize(context.size.toSize());
        auto* prompt = new EventStoreAccessPrompt(context, type, &service, &tile);
        prompt->resize(tile.size());
        tile.show();
        ASSERT_EQ(service.access(type), EventStoreAccess::notDetermined);
        EXPECT_FALSE(prompt->tellsMissingService());
        EXPECT_TRUE(prompt->textLines().isEmpty());
        EXPECT_TRUE(prompt->toolTip().isEmpty());

        service.activate(type);
        store.answerConnect(false);
        ASSERT_EQ(service.access(type), EventStoreAccess::denied);
        EXPECT_TRUE(prompt->tellsMissingService());
        EXPECT_EQ(prompt->textLines().join(u' '), "No calendar service");
        EXPECT_EQ(prompt->toolTip(),
            "Calendars and reminders are read from the desktop’s calendar service (Evolution Data Server), "
            "which is not running or not installed. They appear here by themselves once it runs.");
        EXPECT_EQ(
            EventStoreAccessPrompt::symbolName(type), type == EntityType::event ? "calendar" : "checklist");

        const int connects = store.connectRequests;
        QTest::mouseClick(prompt, Qt::LeftButton, {}, QPoint(prompt->width() - 3, prompt->height() - 3));
        EXPECT_EQ(store.connectRequests, connects);
        EXPECT_TRUE(workspace.openedURLs.isEmpty());
        EXPECT_EQ(tile.clicks, 0);
        store.setState(EventStore::State::notConnected);
    }
}

} // namespace pelvane
