#include "widgets/ai/AIUsageCustomize.h"

#include "model/DockModelFixture.h"
#include "support/FakeStatusLineConnection.h"
#include "support/PendingUsageScanner.h"
#include "support/Snapshot.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/kit/CustomizePicker.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/PopoutSwitch.h"

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <limits>

using namespace pelvane;
using namespace pelvane::testing;

// An AI usage item over a model, the usage service over a limits file in the temporary folder, and
// a status-line connection played by a double. Reading the limits is recorded among the
// connection's calls once the file changes what the service holds.
class AIUsageCustomizeTest : public DockModelTest {
protected:
    std::vector<std::function<void(ClaudeUsageSummary)>> pending;
    ClaudeUsageService service {
        clock, scheduler, std::make_unique<PendingUsageScanner>(&pending), dir.filePath("limits.json")};
    FakeStatusLineConnection connection;
    std::unique_ptr<DockModel> model;
    DockItem item;

    AIUsageCustomizeTest()
    {
        ClaudeUsageService::setShared(&service);
        StatusLineConnection::setShared(&connection);
        QObject::connect(&service, &ClaudeUsageService::limitsChanged, &service,
            [this] { connection.calls << QStringLiteral("readLimits"); });
    }
    ~AIUsageCustomizeTest() override
    {
        ClaudeUsageService::setShared(nullptr);
        StatusLineConnection::setShared(nullptr);
    }

    void makeItem(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::aiUsage, std::move(settings));
        model = makeModel({item});
    }
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    std::optional<QString> budget() const
    {
        const auto settings = model->layout().findItem(item.id)->settings;
        return settings.contains("budget5h") ? std::optional(settings.value("budget5h")) : std::nullopt;
    }
    // Makes the next reading of the limits find a file, so that it shows among the calls.
    void limitsAppear()
    {
        QFile file(service.limitsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"five_hour\":{\"used_percentage\":42,\"resets_at\":"
            + QByteArray::number(clock.now().toSecsSinceEpoch() + 3600) + "}}");
    }
};

TEST_F(AIUsageCustomizeTest, TheSwitchShowsTheRealConnectionAfterEveryUse)
{
    makeItem();
    connection.connects = false; // Cancel in the confirmation
    AIUsageCustomize page(context());
    EXPECT_FALSE(page.isConnected());
    limitsAppear();
    page.limitsToggle()->toggle()->click();
    EXPECT_EQ(
        connection.calls, (QStringList {"isConnected", "confirmAndConnect", "isConnected", "readLimits"}));
    EXPECT_FALSE(page.isConnected());

    // Connected from elsewhere (the widget's menu): a new page shows it on.
    connection.connected = true;
    AIUsageCustomize connected(context());
    EXPECT_TRUE(connected.isConnected());

    // A failed disconnection is shown and leaves the switch on while the hook stays.
    connection.calls.clear();
    connection.disconnectError = Error {QStringLiteral("read-only")};
    QFile::remove(service.limitsPath());
    connected.limitsToggle()->toggle()->click();
    EXPECT_EQ(connection.calls, (QStringList {"disconnect", "show", "isConnected", "readLimits"}));
    EXPECT_TRUE(connected.isConnected());
    EXPECT_EQ(connection.shown.size(), 1);

    connection.disconnectError.reset();
    connected.limitsToggle()->toggle()->click();
    EXPECT_FALSE(connected.isConnected());

    connection.connects = true;
    connected.limitsToggle()->toggle()->click();
    EXPECT_TRUE(connected.isConnected());
    connected.resize(connected.sizeHint());
    saveSnapshot(renderWidget(connected, Qt::white));
}

// The confirmation is modal: the popout may close, and take the page with it, before it returns.
TEST_F(AIUsageCustomizeTest, APageClosedDuringTheAlertIsNotTouched)
{
    makeItem();
    connection.connects = true;
    auto* page = new AIUsageCustomize(context());
    const QPointer<AIUsageCustomize> watched = page;
    connection.whileChanging = [&] { delete page; };
    limitsAppear();
    connection.calls.clear();
    watched->limitsToggle()->toggle()->click();
    EXPECT_TRUE(watched.isNull());
    EXPECT_EQ(connection.calls, (QStringList {"confirmAndConnect", "readLimits"}));
    EXPECT_TRUE(service.limits().has_value());
}

TEST_F(AIUsageCustomizeTest, TheBudgetReadsStrictlyAndRemovesTheDefault)
{
    const struct {
        std::optional<QString> stored;
        const char* shown;
    } cases[] = {
        {std::nullopt, "20M"},
        {"+5000000", "5M"},
        {"abc", "20M"},
        {" 5000000", "20M"},
        {"99999999999999999999", "20M"},
        {"15000000", ""},
        {"50000000", "50M"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("none").toStdString());
        makeItem(c.stored ? QMap<QString, QString> {{"budget5h", *c.stored}} : QMap<QString, QString> {});
        const AIUsageCustomize page(context());
        EXPECT_EQ(page.budgetPicker()->titles(), (QStringList {"5M", "10M", "20M", "50M"}));
        EXPECT_EQ(page.budgetPicker()->shownTitle(), c.shown);
    }

    makeItem();
    AIUsageCustomize page(context());
    QMenu* menu = page.budgetPicker()->button()->menu();
    menu->actions()[3]->trigger();
    EXPECT_EQ(budget(), "50000000");
    EXPECT_EQ(page.budgetPicker()->shownTitle(), "50M");
    menu->actions()[2]->trigger();
    EXPECT_EQ(budget(), std::nullopt);
    EXPECT_EQ(page.budgetPicker()->shownTitle(), "20M");
}
