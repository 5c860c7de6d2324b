/*
 * Builds the AI usage popout and menu over a real ClaudeUsageService and checks what they show and
 * what their commands change. Figures arrive by two paths: writeLimits() puts official limits in a
 * file and has the service read it, while publish() starts a scan and hands its waiting callbacks
 * a summary made by the test. The fixture installs the service and the connection double as the
 * shared ones, and makeItem() must run before a popout or menu is made, since their context comes
 * from the model it creates. Time comes from a manual clock, so reset times stay at fixed
 * distances from now.
 */
#include "widgets/ai/AIUsageMenu.h"
#include "widgets/ai/AIUsagePopout.h"

#include "model/DockModelFixture.h"
#include "support/FakeStatusLineConnection.h"
#include "support/Patience.h"
#include "support/PendingUsageScanner.h"
#include "support/RunningAnimations.h"
#include "support/Snapshot.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutMeterRow.h"
#include "widgets/popout/PopoutSection.h"
#include "widgets/popout/PopoutValueRow.h"

#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// The texts a widget shows, in reading order: labels and buttons that are not hidden.
QStringList texts(const QWidget* root)
{
    // Visibility is asked relative to root, so this also works on a popout that has not been
    // shown. Plain QLabels are not collected, which is why saysNoClaudeFolder() does its own
    // search.
    QStringList shown;
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(root))
            continue;
        if (const auto* label = qobject_cast<const ElidedLabel*>(child))
            shown << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            shown << button->text();
    }
    return shown;
}

bool saysNoClaudeFolder(const QWidget& popout)
{
    for (const QLabel* label : popout.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&popout) && label->text() == "No ~/.claude folder yet")
            return true;
    }
    return false;
}

// The first entry with exactly this text, or null, which callers use to check that an entry is
// absent.
QAction* action(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Unlike texts(), this also finds a hidden button. Null if there is none.
PopoutButton* button(const QWidget& root, const QString& text)
{
    for (PopoutButton* button : root.findChildren<PopoutButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Builds a limits file with either window left out when its reset time is absent; with neither it
// is "{}". Reset times are in seconds since the epoch. The percentages are fixed at 42 for the
// session and 10 for the week, and the tests below expect those figures.
QByteArray limitsJson(std::optional<qint64> sessionReset, std::optional<qint64> weekReset)
{
    QByteArray json = "{";
    if (sessionReset)
        json += "\"five_hour\":{\"used_percentage\":42,\"resets_at\":" + QByteArray::number(*sessionReset)
            + "}";
    // The comma belongs only between two windows; before a lone week window it would make the JSON
    // invalid.
    if (weekReset)
        json += QByteArray(sessionReset ? "," : "")
            + "\"seven_day\":{\"used_percentage\":10,\"resets_at\":" + QByteArray::number(*weekReset) + "}";
    return json + "}";
}

} // namespace

// An AI usage item in a model on the manual clock, the application's usage service over a limits
// file in the temporary folder, and a status-line connection played by a double.
class AIUsageViewsTest : public DockModelTest {
protected:
    // Must be declared before the service: the scanner the service owns is given this vector's
    // address, and members are destroyed in reverse order.
    std::vector<std::function<void(ClaudeUsageSummary)>> pending;
    ClaudeUsageService service {
        clock, scheduler, std::make_unique<PendingUsageScanner>(&pending), dir.filePath("limits.json")};
    FakeStatusLineConnection connection;
    std::unique_ptr<DockModel> model;
    DockItem item;

    AIUsageViewsTest()
    {
        ClaudeUsageService::setShared(&service);
        StatusLineConnection::setShared(&connection);
    }
    // The shared pointers are cleared here, before the members they point to are destroyed, so
    // that the next test does not find dangling ones.
    ~AIUsageViewsTest() override
    {
        ClaudeUsageService::setShared(nullptr);
        StatusLineConnection::setShared(nullptr);
    }

    // Calling it again replaces the model and the item, as the table tests do for each case.
    // context(), budget() and menu() dereference the model, so they need a call to this first.
    void makeItem(QMap<QString, QString> settings = {})
    {
        item = widgetItem(WidgetKind::aiUsage, std::move(settings));
        model = makeModel({item});
    }
    WidgetContext context() const { return WidgetContext::make(*model->layout().findItem(item.id), *model); }
    std::optional<QString> budget() const
    {
        return model->layout().findItem(item.id)->settings.value("budget5h");
    }

    qint64 nowSeconds() const { return clock.now().toSecsSinceEpoch(); }
    void writeLimits(const QByteArray& json)
    {
        writeBytes(service.limitsPath(), json);
        service.readLimits();
    }
    // Delivers a scan result by hand. The callbacks are moved out of "pending" before they are
    // called, so one that starts another scan adds to a fresh vector and not to the one being
    // looped over.
    void publish(const ClaudeUsageSummary& summary)
    {
        service.refresh();
        for (auto& done : std::exchange(pending, {}))
            done(summary);
    }
    // The AIUsageMenu is a temporary that is gone before this returns, so the entries must work
    // without it when a test triggers them later.
    std::unique_ptr<QMenu> menu() const
    {
        auto menu = std::make_unique<QMenu>();
        AIUsageMenu {context()}.addTo(*menu);
        return menu;
    }
};

// The cases fit one rule: split at hyphens, drop empty parts, "claude" and an eight-digit date,
// capitalise the first part left and join the rest with dots. So "claude-opus-4-1-20250805" leaves
// "opus", "4", "1" and reads "Opus 4.1", while in "claude-3-5-haiku-20241022" the "3" comes first
// and takes the name's place. When nothing is left, as with "claude" or "---", the id is shown
// unchanged. Upper-casing "ß" gives two letters.
TEST(AIUsagePopoutNames, ModelIdsReadAsNames)
{
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"claude-sonnet-4-5-20250929", "Sonnet 4.5"},
        {"claude-opus-4-1-20250805", "Opus 4.1"},
        {"claude-haiku-4-5-20251001", "Haiku 4.5"},
        {"claude-3-5-haiku-20241022", "3 5.haiku"},
        {"unknown", "Unknown"},
        {"claude", "claude"},
        {"---", "---"},
        {"claude-opus-1234567", "Opus 1234567"}, // seven digits are no date
        {"claude-opus-2025092x", "Opus 2025092x"},
        {"Claude-opus", "Claude opus"}, // only a lower-case "claude" is dropped
        {"--claude--sonnet--", "Sonnet"},
        {"ßigma", "SSigma"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(AIUsagePopout::modelName(QString::fromUtf8(c.id)), QString::fromUtf8(c.name));
    }
}

TEST_F(AIUsageViewsTest, TheAllowanceIsOfficialOnlyWithASessionWindow)
{
    makeItem();
    const qint64 now = nowSeconds();
    // A week window alone does not make the allowance official, nor does a session window whose
    // reset time has passed. The offer of exact limits depends on the connection: once connected,
    // it is gone even while the figures are still estimates.
    const struct {
        const char* name;
        std::optional<QByteArray> limits;
        bool connected;
        bool official;
        bool offersExactLimits;
    } cases[] = {
        {"nothing known", std::nullopt, false, false, true},
        {"connected, no file yet", std::nullopt, true, false, false},
        {"week window only", limitsJson(std::nullopt, now + 86400), true, false, false},
        {"both windows", limitsJson(now + 3600, now + 86400), true, true, false},
        {"a stale file: its session window has reset", limitsJson(now - 60, now + 86400), true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connection.connected = c.connected;
        // Clears what the previous case left. For a case without limits, readLimits() then finds
        // no file and the service must drop what it held.
        QFile::remove(service.limitsPath());
        if (c.limits)
            writeLimits(*c.limits);
        else
            service.readLimits();
        AIUsagePopout popout(context());
        const QStringList shown = texts(popout.body());
        EXPECT_EQ(shown.contains("Plan Limits"), c.official) << shown.join(" | ").toStdString();
        EXPECT_EQ(shown.contains("Left in this block"), !c.official);
        EXPECT_EQ(shown.contains("Estimated from Claude Code’s logs."), !c.official);
        EXPECT_EQ(shown.contains("Show Exact Limits…"), c.offersExactLimits);
        EXPECT_FALSE(shown.contains("Today")); // no summary yet
        // This test leaves the home folder as it is, so either text may be right, depending on the
        // machine.
        EXPECT_TRUE(texts(&popout).contains("Open ~/.claude") || saysNoClaudeFolder(popout));
    }
}

TEST_F(AIUsageViewsTest, OfficialRowsShowWhatIsUsed)
{
    makeItem();
    writeLimits(limitsJson(nowSeconds() + 3600, nowSeconds() + 86400));
    AIUsagePopout popout(context());
    const QStringList shown = texts(popout.body());
    EXPECT_TRUE(shown.contains("Current session")) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown.contains("42% used"));
    EXPECT_TRUE(shown.contains("This week"));
    EXPECT_TRUE(shown.contains("10% used"));
    // One reset line for each window, but a single "as of" line for both, since they come from the
    // same file.
    EXPECT_EQ(std::ranges::count_if(shown, [](const QString& t) { return t.startsWith("Resets "); }), 2);
    EXPECT_EQ(std::ranges::count_if(
                  shown, [](const QString& t) { return t.startsWith("From Claude Code, as of "); }),
        1);
}

TEST(AIUsagePopoutShares, HugeCountsSaturateTheTotal)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // The plain sum would pass the largest qint64 with the second entry and wrap to a negative
    // total, so it has to stop at the maximum.
    const auto share = AIUsagePopout::modelShare({{"a", most - 1}, {"b", most / 2}, {"c", 10}});
    EXPECT_EQ(share.total, most);
    ASSERT_EQ(share.shown.size(), 3);
    for (const auto& [model, tokens] : share.shown) {
        SCOPED_TRACE(model.toStdString());
        // As doubles, "most - 1" and "most" round to the same value, so the largest share comes
        // out as exactly 1 and the bound has to include it.
        EXPECT_LE(double(tokens) / double(share.total), 1.0);
    }
    // With no models the total is 1 and not 0, so a share can be divided by it without a check.
    EXPECT_EQ(AIUsagePopout::modelShare({}).total, 1);
}

TEST_F(AIUsageViewsTest, DetailsListTheFiveLargestModelsAsSharesOfAll)
{
    makeItem();
    ClaudeUsageSummary summary;
    // Today's figures come from these fields and not from the day below: the popout must show 1.5M
    // although that day holds 2000 tokens.
    summary.todayTokens = 1500000;
    summary.todayMessages = 12;
    summary.todaySessions = 3;
    ClaudeUsageDay day(clock.now());
    day.tokens = 2000;
    // The counts add up to 2000. "d" and "e" fall outside the five rows but still count in the
    // total; "zero" adds nothing.
    day.tokensByModel = {{"claude-opus-4-1-20250805", 600}, {"claude-sonnet-4-5-20250929", 500}, {"a", 300},
        {"b", 200}, {"c", 200}, {"d", 100}, {"e", 100}, {"zero", 0}};
    summary.days = {ClaudeUsageDay(clock.now().addDays(-1)), day};
    publish(summary);

    AIUsagePopout popout(context());
    PopoutSection* models = nullptr;
    for (PopoutSection* section : popout.body()->findChildren<PopoutSection*>()) {
        if (section->titleLabel()->text() == "By Model, Last 7 Days")
            models = section;
    }
    // Stops the test here if the section was not found, since the pointer is used next. The row
    // count below is asserted for the same reason, before rows are indexed.
    ASSERT_NE(models, nullptr);
    const auto rows = models->findChildren<PopoutMeterRow*>();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(texts(rows[0]), QStringList({"Opus 4.1", "600"}));
    EXPECT_EQ(texts(rows[1]), QStringList({"Sonnet 4.5", "500"}));
    // 600 / 2000. Dividing by the five rows shown, 1800 in all, would give a third instead.
    EXPECT_DOUBLE_EQ(rows[0]->meter()->fraction(), 0.3); // of 2000 over all seven models
    // "Zero" is how the model id "zero" would read as a name.
    for (const auto* row : rows)
        EXPECT_FALSE(texts(row).contains("Zero"));

    const QStringList shown = texts(popout.body());
    for (const char* text : {"Today", "Tokens", "1.5M", "Messages", "12", "Sessions", "3", "Last 7 Days"})
        EXPECT_TRUE(shown.contains(text)) << text;
    popout.adjustSize();
    saveSnapshot(renderWidget(popout));
}

TEST_F(AIUsageViewsTest, ShowExactLimitsConnectsThenRereadsTheLimits)
{
    makeItem();
    AIUsagePopout popout(context());
    connection.connects = true;
    // The limits file appears while the connection is being changed, after the popout was built
    // without it. The official figures can therefore show only if the limits are read again
    // afterwards.
    connection.whileChanging
        = [&] { writeBytes(service.limitsPath(), limitsJson(nowSeconds() + 3600, std::nullopt)); };
    PopoutButton* exact = button(popout, "Show Exact Limits…");
    ASSERT_NE(exact, nullptr);
    QTest::mouseClick(exact, Qt::LeftButton);
    EXPECT_TRUE(connection.calls.contains("confirmAndConnect"));
    ASSERT_TRUE(service.limits().has_value());
    // A widget released with deleteLater() remains a child until its deferred delete is delivered,
    // and texts() could still list it. No event loop runs here, so the deletes are delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(texts(popout.body()).contains("Plan Limits"));
    EXPECT_FALSE(texts(&popout).contains("Show Exact Limits…"));
}

TEST_F(AIUsageViewsTest, ThePopoutCountsAsAViewerWhileShown)
{
    makeItem();
    {
        AIUsagePopout popout(context());
        EXPECT_EQ(service.viewers(), 0);
        popout.show();
        EXPECT_EQ(service.viewers(), 1);
        popout.hide();
        EXPECT_EQ(service.viewers(), 0);
        // Shown again so that the popout is destroyed while visible: destruction has to give up
        // its place as a viewer just as hiding does.
        popout.show();
    }
    EXPECT_EQ(service.viewers(), 0);
}

TEST_F(AIUsageViewsTest, ShownMetersMoveToNewFiguresAndHiddenOnesJump)
{
    makeItem();
    // Publishes a block that resets in an hour and one day split between two models, whose shares
    // are then of opus + sonnet.
    const auto publishBlock = [&](qint64 tokens, qint64 opus, qint64 sonnet) {
        ClaudeUsageSummary summary;
        summary.blockTokens = tokens;
        summary.blockResetDate = clock.now().addSecs(3600);
        ClaudeUsageDay day(clock.now());
        day.tokens = opus + sonnet;
        day.tokensByModel = {{"claude-opus-4-1", opus}, {"claude-sonnet-4-5", sonnet}};
        summary.days = {day};
        publish(summary);
    };
    // Finds a row's meter by its label; null when no row has that label, which the end of the test
    // relies on.
    const auto meter = [](const AIUsagePopout& popout, const QString& label) -> MeterBar* {
        for (const PopoutMeterRow* row : popout.body()->findChildren<PopoutMeterRow*>()) {
            if (row->valueRow()->labelView()->text() == label)
                return row->meter();
        }
        return nullptr;
    };
    const auto moving = [](const QWidget& root) { return runningAnimations(root) > 0; };

    publishBlock(5000000, 600, 400);
    AIUsagePopout popout(context());
    popout.show();
    MeterBar* left = meter(popout, "Left in this block");
    MeterBar* opus = meter(popout, "Opus 4.1");
    ASSERT_TRUE(left && opus);
    // The first figures are set directly: opening the popout starts no animation.
    EXPECT_FALSE(moving(popout));

    // Against the default budget of 20M, the block goes from 5M used (0.75 left) to 15M used (0.25
    // left). Opus stays at 600 tokens, but its share falls from 600 / 1000 to 600 / 2000.
    publishBlock(15000000, 600, 1400);
    // The same meter objects must be kept across an update: a new one would have no old figure to
    // move from.
    EXPECT_EQ(meter(popout, "Left in this block"), left);
    EXPECT_EQ(meter(popout, "Opus 4.1"), opus); // a model keeps its row
    EXPECT_TRUE(left->motion().isAnimating());
    EXPECT_TRUE(opus->motion().isAnimating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !moving(popout); }, patienceMs));
    // Compared exactly, so a finished motion has to land on its target and not merely near it.
    EXPECT_EQ(left->motion().value(), 0.25);
    EXPECT_EQ(opus->motion().value(), 0.3);
    // The larger share comes first.
    EXPECT_LT(meter(popout, "Sonnet 4.5")->parentWidget()->y(), opus->parentWidget()->y());

    // The plan limits come in: their meter appears at its figure instead of moving in from empty.
    writeLimits(limitsJson(nowSeconds() + 3600, std::nullopt));
    MeterBar* session = meter(popout, "Current session");
    ASSERT_TRUE(session && session->isVisible());
    EXPECT_FALSE(session->motion().isAnimating());
    EXPECT_EQ(session->motion().value(), 0.42);
    // Without the file the estimate applies again, and the block meter held in "left" is used once
    // more below. It has to survive the time when the plan limits took its place.
    QFile::remove(service.limitsPath());
    service.readLimits();

    popout.hide();
    publishBlock(19000000, 0, 1400);
    EXPECT_FALSE(moving(popout));
    // 19M of 20M used leaves about 0.05. The expectation is written as the calculation because 1 -
    // 0.95 in doubles is not exactly the literal 0.05.
    EXPECT_EQ(left->motion().value(), 1 - 19000000.0 / 20000000);
    // A model with no tokens loses its row, so "opus" must not be used from here on.
    EXPECT_EQ(meter(popout, "Opus 4.1"), nullptr);
}

// "Open ~/.claude" is offered while the folder is there; otherwise the popout and the menu say, where
// the command would be, that there is none yet.
TEST_F(AIUsageViewsTest, OpenClaudeFolderGoesThroughTheWorkspaceOrSaysThereIsNone)
{
    // An empty home folder of the test's own makes the presence of .claude a matter of choice and
    // not of the machine.
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    makeItem();
    // The order matters: the folder is made in the second round and is still there for the command
    // triggered after the loop.
    for (const bool there : {false, true}) {
        SCOPED_TRACE(there);
        if (there) {
            ASSERT_TRUE(QDir(home.path()).mkdir(".claude"));
        }
        AIUsagePopout popout(context());
        EXPECT_EQ(texts(&popout).contains("Open ~/.claude"), there);
        EXPECT_EQ(saysNoClaudeFolder(popout), !there);
        const auto entries = menu();
        QAction* none = action(*entries, "No ~/.claude folder yet");
        EXPECT_EQ(none != nullptr, !there);
        if (none) {
            // The entry only informs, so it must not be selectable.
            EXPECT_FALSE(none->isEnabled());
        }
    }
    const auto entries = menu();
    action(*entries, "Open ~/.claude")->trigger();
    ASSERT_EQ(workspace.openedURLs.size(), 1);
    // The folder is opened as a URL that ends in a slash.
    EXPECT_EQ(workspace.openedURLs[0], QUrl::fromLocalFile(home.path() + "/.claude/").toString());
    qputenv("HOME", savedHome);
}

TEST_F(AIUsageViewsTest, BudgetEntriesTickTheSettingAndChoosingWritesIt)
{
    // "ticked" is an index into the choices, where 2 is the default of 20M. Text that does not
    // parse, including a number with a leading space, falls back to that default, while a leading
    // plus is accepted. A number that parses but matches no choice, such as 7000000 or 0, ticks
    // nothing and is not replaced by the default.
    const struct {
        std::optional<QString> setting;
        std::optional<int> ticked;
    } cases[] = {
        {std::nullopt, 2},
        {"", 2},
        {"lots", 2},
        {" 5000000", 2},
        {"5000000", 0},
        {"+50000000", 3},
        {"7000000", std::nullopt},
        {"0", std::nullopt},
        {"-5000000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.value_or("(absent)").toStdString());
        QMap<QString, QString> settings;
        if (c.setting)
            settings.insert("budget5h", *c.setting);
        makeItem(settings);
        const auto entries = menu();
        ASSERT_EQ(entries->actions().first()->text(), "Budget");
        const QList<QAction*> choices = entries->actions().first()->menu()->actions();
        ASSERT_EQ(choices.size(), 4);
        EXPECT_EQ(choices[0]->text(), "5M tokens per 5 h");
        EXPECT_EQ(choices[3]->text(), "50M tokens per 5 h");
        // An empty "ticked" equals no index, so in those cases all four entries must be unticked.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(choices[i]->isChecked(), c.ticked == i) << i;
    }

    makeItem({{"budget5h", "5000000"}});
    const auto entries = menu();
    entries->actions().first()->menu()->actions()[0]->trigger(); // the ticked one: written again
    EXPECT_EQ(budget(), "5000000");
    entries->actions().first()->menu()->actions()[1]->trigger();
    EXPECT_EQ(budget(), "10000000");
    // Built anew, so the tick comes from the setting just written and not from the state of the
    // menu that was clicked.
    EXPECT_TRUE(menu()->actions().first()->menu()->actions()[1]->isChecked());
}

TEST_F(AIUsageViewsTest, TheConnectionEntryFollowsTheSettingsAndAlwaysRereadsTheLimits)
{
    makeItem();
    // The file appears while the connection is being changed, so the service can know its limits
    // only by reading them after that.
    connection.whileChanging
        = [&] { writeBytes(service.limitsPath(), limitsJson(nowSeconds() + 3600, std::nullopt)); };
    const struct {
        const char* name;
        bool connected;
        std::optional<Error> disconnectError;
        const char* entry;
        QStringList calls;
    } cases[] = {
        {"cancelled connect", false, std::nullopt, "Show Exact Limits…",
            {"isConnected", "confirmAndConnect"}},
        {"disconnect", true, std::nullopt, "Disconnect Claude Code", {"isConnected", "disconnect"}},
        {"failed disconnect", true, Error {"read-only"}, "Disconnect Claude Code",
            {"isConnected", "disconnect", "show"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no limits held, so those found at the end must come from the
        // reading that the entry triggers. That is expected after a cancelled connection and a
        // failed disconnection too.
        QFile::remove(service.limitsPath());
        service.readLimits();
        connection.connected = c.connected;
        connection.disconnectError = c.disconnectError;
        // Cleared before the menu is built, because building it asks for the connection state:
        // that is the "isConnected" at the head of each expected list. The rest is recorded by the
        // trigger.
        connection.calls.clear();
        connection.shown.clear();
        const auto entries = menu();
        ASSERT_EQ(entries->actions().size(), 5);
        EXPECT_TRUE(entries->actions()[4]->isSeparator());
        EXPECT_EQ(entries->actions()[3]->text(), c.entry);
        entries->actions()[3]->trigger();
        EXPECT_EQ(connection.calls, c.calls);
        EXPECT_TRUE(service.limits().has_value()); // read again after the change
        // The error from the failed disconnection must be the one shown to the user, and shown
        // once.
        if (c.disconnectError) {
            EXPECT_EQ(connection.shown, QList<Error> {*c.disconnectError});
        }
    }
}
