#include "widgets/ai/AIUsageWidget.h"

#include "dock/DockModelFixture.h"
#include "support/FakePopoutServices.h"
#include "support/ManualScheduler.h"
#include "support/QtPrinters.h"
#include "support/Snapshot.h"
#include "support/WidgetContexts.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/kit/SystemColors.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class Scans final : public UsageScanner {
public:
    std::vector<std::function<void(ClaudeUsageSummary)>>* pending;
    explicit Scans(std::vector<std::function<void(ClaudeUsageSummary)>>* pending)
        : pending(pending)
    { }
    void scan(const QDateTime&, std::function<void(ClaudeUsageSummary)> done) override
    {
        pending->push_back(std::move(done));
    }
};

// The application's usage service, fed by hand.
class SharedUsage {
public:
    ManualClock clock;
    ManualScheduler scheduler {clock};
    QTemporaryDir dir;
    std::vector<std::function<void(ClaudeUsageSummary)>> pending;
    ClaudeUsageService service {
        clock, scheduler, std::make_unique<Scans>(&pending), dir.path() + "/limits.json"};

    SharedUsage() { ClaudeUsageService::setShared(&service); }
    ~SharedUsage() { ClaudeUsageService::setShared(nullptr); }

    // Publishes `summary` as the result of a scan.
    void publish(const ClaudeUsageSummary& summary)
    {
        service.refresh();
        for (auto& done : std::exchange(pending, {}))
            done(summary);
    }
};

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
        context.style.id = QString::fromLatin1(c.style);
        AIUsageWidget widget(context);
        EXPECT_EQ(widget.layout(), c.layout);
        EXPECT_EQ(widget.pairDirection(), c.direction);
    }
}

TEST(AIUsageWidget, BeforeAnythingIsKnownItSaysSo)
{
    SharedUsage usage;
    AIUsageWidget numbers(aiContext(DockEdge::bottom, "numbers"));
    EXPECT_EQ(numbers.shownTexts(), (QStringList {"–", "Claude left", "–", "Reading…"}));

    AIUsageWidget rings(aiContext(DockEdge::left, "rings"));
    EXPECT_TRUE(rings.showsSparkle());
    EXPECT_EQ(rings.meterTint(), SystemColors::meterBlue());
    EXPECT_EQ(rings.shownTexts(), (QStringList {"sparkle", "Claude", "–", "Reading…"}));

    ClaudeUsageSummary summary;
    summary.blockTokens = 19000000;
    summary.blockResetDate = QDateTime::currentDateTimeUtc().addSecs(3600);
    usage.publish(summary);
    EXPECT_FALSE(rings.showsSparkle());
    EXPECT_EQ(rings.shownTexts().first(), QStringLiteral("5%"));
    EXPECT_EQ(rings.meterTint(), SystemColors::red());
}

TEST(AIUsageWidget, CountsAsAViewerOnlyWhileShown)
{
    SharedUsage usage;
    {
        AIUsageWidget widget(aiContext(DockEdge::bottom, "numbers"));
        EXPECT_EQ(usage.service.viewers(), 0);
        widget.show();
        EXPECT_EQ(usage.service.viewers(), 1);
        widget.hide();
        EXPECT_EQ(usage.service.viewers(), 0);
        widget.show();
        widget.show();
        EXPECT_EQ(usage.service.viewers(), 1);
    }
    EXPECT_EQ(usage.service.viewers(), 0);
    EXPECT_FALSE(usage.service.isSampling());
}

TEST(AIUsageWidget, SnapshotsOfAQuarterUsed)
{
    SharedUsage usage;
    ClaudeUsageSummary summary;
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
        widget.resize(widget.context().size.toSize());
        const QStringList texts = widget.shownTexts();
        EXPECT_TRUE(texts.contains("75%")) << texts.join(", ").toStdString();
        if (QString::fromLatin1(c.style) != u"bars")
            EXPECT_TRUE(texts.contains("2m")) << texts.join(", ").toStdString();
        else
            EXPECT_TRUE(texts.contains("Resets in 2m")) << texts.join(", ").toStdString();
        EXPECT_EQ(widget.meterTint().isValid() ? widget.meterTint() : SystemColors::meterBlue(),
            SystemColors::meterBlue());
        saveSnapshot(renderWidget(widget, Qt::white), QString::fromLatin1(c.suffix));
    }
}

class AIUsageWidgetInTheBar : public DockModelTest {
protected:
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
    widget.resize(200, 60);
    const auto click = [&] {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {});
            QApplication::sendEvent(&widget, &event);
        }
    };
    click();
    EXPECT_TRUE(popouts.isShowing(item.id));
    click();
    EXPECT_FALSE(popouts.isShowing(item.id));
}

} // namespace
