/*
 * Checks the AI usage widget's layout, texts, tint, viewer count, motion and popout click against
 * a usage service that scans nothing by itself. A refresh leaves the scan's callbacks in a list, a
 * publish helper runs them with a made-up summary, and the tests then read what the tile shows.
 * The service is installed as the shared one for as long as its owner lives, so it has to be in
 * place before a tile that should follow it is built. The fixtures tidy up in their destructors,
 * because the shared pointers would otherwise outlive the objects they point to.
 */
#include "widgets/ai/AIUsageWidget.h"

#include "model/DockModelFixture.h"
#include "support/FakePopoutServices.h"
#include "support/ManualScheduler.h"
#include "support/Patience.h"
#include "support/PendingUsageScanner.h"
#include "support/QtPrinters.h"
#include "support/RunningAnimations.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/WindowConcealment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// The application's usage service, fed by hand.
class SharedUsage {
public:
    // The order of the members matters: the scheduler is built on the clock, and the service takes
    // the clock, the scheduler, the address of the pending list and the folder's path. Being
    // declared last, the service is also destroyed first.
    ManualClock clock;
    ManualScheduler scheduler {clock};
    QTemporaryDir dir;
    // Callbacks of scans that were asked for but not answered yet; publish() empties it.
    std::vector<std::function<void(ClaudeUsageSummary)>> pending;
    ClaudeUsageService service {
        clock, scheduler, std::make_unique<PendingUsageScanner>(&pending), dir.path() + "/limits.json"};

    SharedUsage() { ClaudeUsageService::setShared(&service); }
    // Runs before the members are destroyed, so the shared pointer is cleared while the service
    // still exists.
    ~SharedUsage() { ClaudeUsageService::setShared(nullptr); }

    // Publishes `summary` as the result of a scan.
    void publish(const ClaudeUsageSummary& summary)
    {
        // The refresh has to come first, as it is what queues the callback. Exchanging the list
        // for an empty one lets a callback queue another scan without disturbing the loop.
        service.refresh();
        for (auto& done : std::exchange(pending, {}))
            done(summary);
    }
};

// Looks the style up by its id among those offered for the widget. An id that isn't offered leaves
// the choice empty, and widgetContext() then gets no style.
WidgetContext aiContext(DockEdge edge, const QString& styleID)
{
    std::optional<WidgetStyle> chosen;
    for (const WidgetStyle& style : styles(WidgetKind::aiUsage)) {
        if (style.id == styleID)
            chosen = style;
    }
    return widgetContext(WidgetKind::aiUsage, edge, 48, chosen);
}

TEST(AIUsageWidget, LayoutFollowsTheStyleAndThePairTheEdge)
{
    // A bottom edge puts the pair side by side and a left or right edge stacks it. The last row
    // expects the id "standard" to give the numbers layout.
    const struct {
        const char* style;
        DockEdge edge;
        AIUsageWidget::Layout layout;
        QBoxLayout::Direction direction;
    } cases[] = {
        {"numbers", DockEdge::bottom, AIUsageWidget::Layout::numbers, QBoxLayout::LeftToRight},
        {"numbers", DockEdge::left, AIUsageWidget::Layout::numbers, QBoxLayout::TopToBottom},
        {"rings", DockEdge::bottom, AIUsageWidget::Layout::rings, QBoxLayout::LeftToRight},
        {"rings", DockEdge::right, AIUsageWidget::Layout::rings, QBoxLayout::TopToBottom},
        {"bars", DockEdge::bottom, AIUsageWidget::Layout::bars, QBoxLayout::LeftToRight},
        {"standard", DockEdge::bottom, AIUsageWidget::Layout::numbers, QBoxLayout::LeftToRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + rawName(c.edge).toStdString());
        WidgetContext context = aiContext(c.edge, QString::fromLatin1(c.style));
        // Sets the id by hand, so that the widget sees the row's id even if the lookup in
        // aiContext() found no such style.
        context.style.id = QString::fromLatin1(c.style);
        AIUsageWidget widget(context);
        EXPECT_EQ(widget.layout(), c.layout);
        EXPECT_EQ(widget.pairDirection(), c.direction);
    }
}

TEST(AIUsageWidget, BeforeAnythingIsKnownItSaysSo)
{
    // Declared before the tiles, so that it is destroyed after them.
    SharedUsage usage;
    AIUsageWidget numbers(aiContext(DockEdge::bottom, "numbers"));
    // With no summary published, dashes take the place of the figures and the reset time reads as
    // still being fetched.
    EXPECT_EQ(numbers.shownTexts(), (QStringList {"–", "Claude left", "–", "Reading…"}));

    // The rings show a sparkle where the percentage will be, and it is listed among the texts
    // under that name.
    AIUsageWidget rings(aiContext(DockEdge::left, "rings"));
    EXPECT_TRUE(rings.showsSparkle());
    EXPECT_EQ(rings.meterTint(), SystemColors::meterBlue());
    EXPECT_EQ(rings.shownTexts(), (QStringList {"sparkle", "Claude", "–", "Reading…"}));

    ClaudeUsageSummary summary;
    // 19 of the default 20 million tokens are used, which leaves 1 - 19/20 = 5%. That is low
    // enough for the tint to turn from blue to red.
    summary.blockTokens = 19000000;
    summary.blockResetDate = QDateTime::currentDateTimeUtc().addSecs(3600);
    usage.publish(summary);
    EXPECT_FALSE(rings.showsSparkle());
    EXPECT_EQ(rings.shownTexts().first(), QStringLiteral("5%"));
    EXPECT_EQ(rings.meterTint(), SystemColors::red());
}

TEST(AIUsageWidget, CountsAsAViewerOnlyWhileInSight)
{
    SharedUsage usage;
    {
        // The tile gets a scope of its own, so that it is destroyed while still shown. The checks
        // after the scope prove that its destruction gives the viewer back.
        AIUsageWidget widget(aiContext(DockEdge::bottom, "numbers"));
        EXPECT_EQ(usage.service.viewers(), 0);
        widget.show();
        EXPECT_EQ(usage.service.viewers(), 1);
        widget.hide();
        EXPECT_EQ(usage.service.viewers(), 0);
        // The second show() must not count the same tile twice, or a single hide() would leave the
        // service sampling for nobody.
        widget.show();
        widget.show();
        EXPECT_EQ(usage.service.viewers(), 1);
        // A Dock slid out of sight stays shown to Qt but has no one to sample for.
        WindowConcealment::of(*widget.window()).setConcealed(true);
        EXPECT_EQ(usage.service.viewers(), 0);
        EXPECT_FALSE(usage.service.isSampling());
        WindowConcealment::of(*widget.window()).setConcealed(false);
        // Revealing the window counts the tile again without another show().
        EXPECT_EQ(usage.service.viewers(), 1);
    }
    EXPECT_EQ(usage.service.viewers(), 0);
    EXPECT_FALSE(usage.service.isSampling());
}

TEST(AIUsageWidget, SnapshotsOfAQuarterUsed)
{
    SharedUsage usage;
    ClaudeUsageSummary summary;
    // 5 of 20 million tokens used leaves 75%, the figure expected in all three styles.
    summary.blockTokens = 5000000;
    summary.blockResetDate = QDateTime::currentDateTimeUtc().addSecs(90);
    usage.publish(summary);
    const struct {
        const char* style;
        DockEdge edge;
        const char* suffix;
    } cases[] = {
        {"numbers", DockEdge::bottom, "ai-numbers-bottom"},
        {"rings", DockEdge::left, "ai-rings-left"},
        {"bars", DockEdge::bottom, "ai-bars-bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        AIUsageWidget widget(aiContext(c.edge, QString::fromLatin1(c.style)));
        // Gives the tile the size its context asks for, since no Dock lays it out here.
        widget.resize(widget.context().size.toSize());
        const QStringList texts = widget.shownTexts();
        EXPECT_TRUE(texts.contains("75%")) << texts.join(", ").toStdString();
        // The bars spell the reset out in words, while the other two styles show the bare time.
        // The 90 seconds are expected to read as 2m in both forms.
        if (QString::fromLatin1(c.style) != u"bars")
            EXPECT_TRUE(texts.contains("2m")) << texts.join(", ").toStdString();
        else
            EXPECT_TRUE(texts.contains("Resets in 2m")) << texts.join(", ").toStdString();
        // An invalid tint passes as well, for a style that has no meter to colour. A valid one
        // must be the blue, as 75% left is not yet low.
        EXPECT_EQ(widget.meterTint().isValid() ? widget.meterTint() : SystemColors::meterBlue(),
            SystemColors::meterBlue());
        saveSnapshot(renderWidget(widget, Qt::white), QString::fromLatin1(c.suffix));
    }
}

// Gives the click test a popout controller with fake services and a fixed bar, 800 by 70 at the
// bottom edge, so that a popout can open without a real Dock.
class AIUsageWidgetInTheBar : public DockModelTest {
protected:
    // Has to precede the controller, which is built from its services.
    FakePopoutServices doubles;
    WidgetPopoutController popouts {doubles.services()};

    AIUsageWidgetInTheBar()
    {
        popouts.setVisibleBar([] {
            return std::optional(VisibleBar {QRectF(0, 0, 800, 70), DockEdge::bottom});
        });
        WidgetPopoutController::setShared(&popouts);
    }
    ~AIUsageWidgetInTheBar() override
    {
        // Closing comes first, while the controller is still the shared one. The deferred
        // deletions are then carried out at once, so that objects waiting for them go before the
        // controller and the fakes do.
        popouts.close();
        WidgetPopoutController::setShared(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(AIUsageWidgetInTheBar, AClickOpensThePopoutAndTheNextClosesIt)
{
    const DockItem item = widgetItem(WidgetKind::aiUsage);
    const auto model = makeModel({item});
    AIUsageWidget widget(WidgetContext::make(item, *model));
    // Large enough to contain the point (2, 2) that the clicks land on.
    widget.resize(200, 60);
    // Sends the press and the release straight to the widget. On release the set of held buttons
    // is empty, as Qt reports the state after the event.
    const auto click = [&] {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(&widget, &event);
        }
    };
    click();
    EXPECT_TRUE(popouts.isShowing(item.id));
    // The same gesture must close what it opened, not open the popout afresh.
    click();
    EXPECT_FALSE(popouts.isShowing(item.id));
}

} // namespace

namespace {

// An AI usage tile on the model's manual clock, fed by the application's usage service.
class AIUsageTileMotion : public DockModelTest {
protected:
    // Declared before the service, whose scanner keeps writing to this list through its address.
    std::vector<std::function<void(ClaudeUsageSummary)>> pending;
    ClaudeUsageService service {
        clock, scheduler, std::make_unique<PendingUsageScanner>(&pending), dir.filePath("limits.json")};
    // Held here because the tile's context is made from it. Each call of tile() replaces it, so
    // the tile of an earlier call should be gone by then.
    std::unique_ptr<DockModel> model;

    AIUsageTileMotion() { ClaudeUsageService::setShared(&service); }
    ~AIUsageTileMotion() override { ClaudeUsageService::setShared(nullptr); }

    std::unique_ptr<AIUsageWidget> tile(const QString& style)
    {
        const DockItem item = widgetItem(WidgetKind::aiUsage, {{"style", style}});
        model = makeModel({item});
        auto widget = std::make_unique<AIUsageWidget>(WidgetContext::make(item, *model));
        widget->resize(widget->context().size.toSize());
        return widget;
    }
    // Publishes a running block of `tokens` (of the default 20 million) that ends in an hour.
    void publishBlock(qint64 tokens)
    {
        ClaudeUsageSummary summary;
        summary.blockTokens = tokens;
        // The 45 seconds over the hour keep a 30 second advance within the same minute: 3645
        // seconds become 3615, both between 60 and 61 minutes.
        summary.blockResetDate = clock.now().addSecs(3645);
        service.refresh();
        for (auto& done : std::exchange(pending, {}))
            done(summary);
    }
};

// The fraction the tile's ring or bar draws now; none for the numbers.
std::optional<double> shownFraction(const AIUsageWidget& widget)
{
    // A ring is looked for first, then a bar. The numbers layout has neither and falls through to
    // no value, which the tests compare like any other result.
    if (const auto* ring = widget.findChild<GlyphRing*>())
        return ring->displayedProgress();
    if (const auto* bar = widget.findChild<MeterBar*>())
        return bar->motion().value();
    return std::nullopt;
}

// Searches the whole tree below the tile; a tile without rolling figures gives false.
bool anyFigureRolls(const QObject& root)
{
    const auto figures = root.findChildren<RollingText*>();
    return std::ranges::any_of(figures, &RollingText::isRolling);
}

} // namespace

TEST_F(AIUsageTileMotion, NewTokensWhileShownMoveAlongTheSpringAndEndExactlyThere)
{
    // Fractions are what is left of 20 million: 5 million used gives 0.75 and 15 million gives
    // 0.25. Both are exact in binary, so they can be compared for equality.
    const struct {
        const char* style;
        std::optional<double> before;
        std::optional<double> after;
    } cases[] = {
        {"numbers", std::nullopt, std::nullopt},
        {"rings", 0.75, 0.25},
        {"bars", 0.75, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const auto widget = tile(QString::fromLatin1(c.style));
        // Published before the tile is shown, so the first figures are simply there and the motion
        // checked below can come from the second block alone.
        publishBlock(5000000);
        widget->show();
        ASSERT_FALSE(widget->isMoving());
        EXPECT_EQ(shownFraction(*widget), c.before);
        EXPECT_TRUE(widget->shownTexts().contains("75%"));

        publishBlock(15000000);
        ASSERT_TRUE(widget->isMoving());
        EXPECT_TRUE(anyFigureRolls(*widget)); // 75% rolls to 25%
        if (c.after) {
            // Right after the change the meter must still be on its way down from 0.75. A value of
            // 0.25 here would mean that it jumped.
            EXPECT_GT(*shownFraction(*widget), *c.after);
            const SpringValue& motion = widget->findChild<GlyphRing*>()
                ? widget->findChild<GlyphRing*>()->motion()
                : widget->findChild<MeterBar*>()->motion();
            EXPECT_EQ(motion.spring(), AIUsageWidget::motionSpring);
        }
        // Runs the event loop in real time until the tile rests, and fails if that takes longer
        // than the patience allowed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !widget->isMoving(); }, patienceMs));
        EXPECT_EQ(shownFraction(*widget), c.after);
        EXPECT_TRUE(widget->shownTexts().contains("25%"));
        EXPECT_FALSE(runningAnimations(*widget) > 0);

        // At rest the timeline's ticks and unchanged figures start nothing.
        scheduler.advance(std::chrono::seconds(30));
        // The same token count again, so the figures don't change and no animation may start.
        publishBlock(15000000);
        EXPECT_FALSE(runningAnimations(*widget) > 0);
        EXPECT_EQ(shownFraction(*widget), c.after);
        // Nor does the tile being laid out afresh (a new size, a setting): its new views show the
        // figures they stand for at once.
        widget->setContext(widget->context());
        EXPECT_FALSE(widget->isMoving());
        EXPECT_EQ(shownFraction(*widget), c.after);
        widget->hide();
    }
}

TEST_F(AIUsageTileMotion, OutOfSightNewTokensJumpAndAMotionUnderWayEnds)
{
    // Two ways to leave sight: hiding tells Qt, while concealing leaves the widget shown as far as
    // Qt knows. Both must have the same effect on the motion.
    const struct {
        const char* name;
        std::function<void(AIUsageWidget&)> leave;
    } cases[] = {
        {"hidden", [](AIUsageWidget& widget) { widget.hide(); }},
        {"Dock concealed",
            [](AIUsageWidget& widget) { WindowConcealment::of(*widget.window()).setConcealed(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto widget = tile("bars");
        publishBlock(5000000);
        widget->show();
        publishBlock(15000000);
        // Without a motion under way at this point, the checks after leaving would pass without
        // proving anything.
        ASSERT_TRUE(widget->isMoving());
        ASSERT_TRUE(anyFigureRolls(*widget));
        c.leave(*widget);
        EXPECT_FALSE(widget->isMoving());
        EXPECT_FALSE(runningAnimations(*widget) > 0);
        // The interrupted motion lands on its target at once, instead of stopping somewhere
        // between 0.75 and 0.25.
        EXPECT_EQ(shownFraction(*widget), 0.25);

        publishBlock(19000000);
        EXPECT_FALSE(runningAnimations(*widget) > 0);
        // The expected value is calculated because 1 - 0.95 in doubles is not exactly the double
        // written as 0.05.
        EXPECT_EQ(shownFraction(*widget), 1 - 19000000.0 / 20000000);
        EXPECT_TRUE(widget->shownTexts().contains("5%"));
    }
}
