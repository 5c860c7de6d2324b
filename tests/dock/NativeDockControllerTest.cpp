#include "dock/systemdock/NativeDockController.h"

#include "support/FakePreferencesDomain.h"
#include "support/FakeSystemDockProcess.h"
#include "support/FakeUserDefaults.h"
#include "support/ManualClock.h"
#include "support/ManualScheduler.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace pelvane;
using namespace std::chrono_literals;

namespace {

const QString autoHide = QStringLiteral("autohide");
const QString delay = QStringLiteral("autohide-delay");
const QString saved = NativeDockController::beforeReplaceKey;
const QString legacyFlag = NativeDockController::legacyAutoHideKey;
const QString delayPID = NativeDockController::delayPIDKey;

// The controller over doubles: a system Dock running as process 100 by default, its preferences, the
// program's defaults and, when a test gives it some, the earlier product's defaults.
class NativeDockControllerTest : public ::testing::Test {
protected:
    FakePreferencesDomain dock;
    FakeUserDefaults defaults;
    FakeSystemDockProcess process;
    ManualClock clock;
    ManualScheduler scheduler {clock};
    std::optional<FakeUserDefaults> legacy;
    NativeDockController controller {
        {dock, defaults, process, scheduler, [this]() -> std::unique_ptr<UserDefaults> {
             if (!legacy)
                 return nullptr;
             // Changes go back to the test's copy, as they would to the file.
             struct Shared final : UserDefaults {
                 FakeUserDefaults& target;
                 explicit Shared(FakeUserDefaults& target)
                     : target(target)
                 { }
                 std::optional<QVariant> value(const QString& key) const override
                 {
                     return target.value(key);
                 }
                 void setValue(const QString& key, const QVariant& value) override
                 {
                     target.setValue(key, value);
                 }
                 void removeValue(const QString& key) override { target.removeValue(key); }
             };
             return std::make_unique<Shared>(*legacy);
         }}};

    NativeDockControllerTest() { process.runningPID = 100; }

    std::optional<PlistValue> stored(const QString& key) const
    {
        if (const auto found = dock.stored.constFind(key); found != dock.stored.cend())
            return *found;
        return std::nullopt;
    }
    QByteArray savedData() const { return defaults.values.value(saved).toByteArray(); }
    QStringList takeCalls() { return std::exchange(process.calls, {}); }
};

} // namespace

TEST_F(NativeDockControllerTest, ReplaceSavesTheDockRestartsItAndRemembersTheNewOne)
{
    dock.stored.insert(autoHide, PlistValue::boolean(false));
    process.pidAfterRestart = 200;

    controller.apply(DockMode::replace);
    EXPECT_EQ(savedData(), "{\"autoHide\":false}");
    EXPECT_EQ(stored(autoHide), PlistValue::boolean(true));
    EXPECT_EQ(stored(delay), PlistValue::real(1000));
    EXPECT_EQ(takeCalls(), QStringList {"restart"});
    scheduler.advance(250ms);
    EXPECT_EQ(defaults.values.value(delayPID), 200);

    // Any later layout change: the saved state stays, the running Dock has the delay, nothing is
    // written and only the live switch runs.
    process.hasToggle = true;
    const int writes = dock.synchronizations;
    controller.apply(DockMode::replace);
    EXPECT_EQ(savedData(), "{\"autoHide\":false}");
    EXPECT_EQ(dock.synchronizations, writes);
    EXPECT_EQ(takeCalls(), QStringList {"setAutoHide(true)"});

    // Back alongside: the saved state goes back and the delay comes out without a restart.
    controller.apply(DockMode::alongside);
    EXPECT_FALSE(defaults.values.contains(saved));
    EXPECT_EQ(stored(autoHide), PlistValue::boolean(false));
    EXPECT_FALSE(stored(delay));
    EXPECT_EQ(takeCalls(), QStringList {"setAutoHide(false)"});
}

TEST_F(NativeDockControllerTest, RestoringAutoHideOnTakesTheDelayOutWithARestartThatRemembersNothing)
{
    process.hasToggle = true;
    defaults.values.insert(saved, QByteArray("{\"autoHide\":true,\"delay\":0.5}"));
    defaults.values.insert(delayPID, 100);
    dock.stored.insert(autoHide, PlistValue::boolean(true));
    dock.stored.insert(delay, PlistValue::real(1000));
    process.pidAfterRestart = 300;

    controller.restore();
    EXPECT_EQ(stored(delay), PlistValue::real(0.5));
    EXPECT_EQ(takeCalls(), QStringList {"restart"});
    scheduler.advance(10s);
    EXPECT_FALSE(defaults.values.contains(delayPID));
}

TEST_F(NativeDockControllerTest, RestartsOnlyWhenSomethingChangedForTheRunningDock)
{
    // The Dock runs with the delay and its preferences say so already: whether the delay's process
    // id comes back as a number or as the text the defaults file keeps, nothing needs a restart.
    const struct {
        const char* name;
        QVariant storedPID;
        bool restarts;
    } cases[] = {
        {"number", 100, false},
        {"text", QStringLiteral("100"), false},
        {"text with a space", QStringLiteral("100 "), true},
        {"another Dock's", QStringLiteral("99"), true},
        {"out of range", QStringLiteral("4294967396"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults.values = {{saved, QByteArray("{\"autoHide\":false}")}, {delayPID, c.storedPID}};
        dock.stored = {{autoHide, PlistValue::boolean(true)}, {delay, PlistValue::real(1000)}};
        process.calls.clear();
        process.pidAfterRestart = 100;
        const int writes = dock.synchronizations;

        controller.apply(DockMode::replace);
        EXPECT_EQ(process.calls, c.restarts ? QStringList {"restart"} : QStringList {});
        EXPECT_EQ(dock.synchronizations, writes) << "the preferences matched";
        scheduler.advance(NativeDockController::pollInterval * NativeDockController::pollCount);
    }
}

TEST_F(NativeDockControllerTest, WithoutALiveSwitchOnlyAWriteRestartsAndNeverTwiceAtOnce)
{
    // Alongside with the delayed Dock running and auto-hide going off: no live switch, so the
    // write restarts the Dock; the next apply finds everything written and restarts nothing.
    defaults.values = {{saved, QByteArray("{\"autoHide\":false}")}, {delayPID, 100}};
    dock.stored = {{autoHide, PlistValue::boolean(true)}, {delay, PlistValue::real(1000)}};
    controller.apply(DockMode::alongside);
    EXPECT_EQ(takeCalls(), QStringList {"restart"});
    controller.apply(DockMode::alongside);
    EXPECT_EQ(takeCalls(), QStringList {});

    // Replace asks for a restart; a Dock slow to come back is not restarted again while it is looked
    // for, but is once the search has given up.
    process.runningPID = 100;
    process.pidAfterRestart = 100;
    controller.apply(DockMode::replace);
    EXPECT_EQ(takeCalls(), QStringList {"restart"});
    scheduler.advance(1s);
    controller.apply(DockMode::replace);
    EXPECT_EQ(takeCalls(), QStringList {});
    scheduler.advance(NativeDockController::pollInterval * NativeDockController::pollCount);
    EXPECT_FALSE(defaults.values.contains(delayPID));
    controller.apply(DockMode::replace);
    EXPECT_EQ(takeCalls(), QStringList {"restart"});
}

TEST_F(NativeDockControllerTest, WithNoDockRunningThePreferencesAreWrittenAndNothingRestarts)
{
    process.runningPID = std::nullopt;
    for (const DockMode mode :
        {DockMode::replace, DockMode::replace, DockMode::alongside, DockMode::replace}) {
        controller.apply(mode);
        scheduler.advance(10s);
        EXPECT_EQ(stored(autoHide), PlistValue::boolean(mode == DockMode::replace));
    }
    EXPECT_EQ(process.calls, QStringList {});
    EXPECT_FALSE(defaults.values.contains(delayPID));
}

TEST_F(NativeDockControllerTest, UndecodableSavedStateIsKeptAndNeverOverwritten)
{
    for (const QByteArray& bad : {QByteArray("not json"), QByteArray("{\"delay\":1}"),
             QByteArray("{\"autoHide\":1}"), QByteArray("{\"autoHide\":true,\"delay\":\"x\"}")}) {
        SCOPED_TRACE(bad.toStdString());
        defaults.values = {{saved, bad}};
        dock.stored = {{autoHide, PlistValue::boolean(true)}, {delay, PlistValue::real(1000)}};
        controller.restore();
        controller.apply(DockMode::alongside);
        EXPECT_EQ(savedData(), bad);
        EXPECT_EQ(stored(autoHide), PlistValue::boolean(true)) << "nothing was restored";
        controller.apply(DockMode::replace);
        EXPECT_EQ(savedData(), bad);
    }
}

TEST_F(NativeDockControllerTest, MigrationMovesTheSavedStateOutOfTheEarlierDefaults)
{
    const struct {
        const char* name;
        QMap<QString, QVariant> legacy;
        QMap<QString, QVariant> own;
        QByteArray expected;
    } cases[] = {
        {"data beats the flag",
            {{saved, QByteArray("{\"autoHide\":true}")}, {legacyFlag, QStringLiteral("false")}}, {},
            "{\"autoHide\":true}"},
        {"a flag alone converts with the current delay", {{legacyFlag, QStringLiteral("true")}}, {},
            "{\"autoHide\":true,\"delay\":0.25}"},
        {"our own flag converts too", {}, {{legacyFlag, false}}, "{\"autoHide\":false,\"delay\":0.25}"},
        {"our own data stays and the earlier defaults are left alone",
            {{saved, QByteArray("{\"autoHide\":true}")}}, {{saved, QByteArray("{\"autoHide\":false}")}},
            "{\"autoHide\":false}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        legacy.emplace();
        legacy->values = c.legacy;
        defaults.values = c.own;
        dock.stored = {{delay, PlistValue::real(0.25)}};
        // A mode that restores nothing: replace keeps what it finds saved.
        controller.apply(DockMode::replace);
        EXPECT_EQ(savedData(), c.expected);
        EXPECT_FALSE(defaults.values.contains(legacyFlag));
        if (c.own.contains(saved))
            EXPECT_EQ(legacy->values, c.legacy);
        else
            EXPECT_TRUE(legacy->values.isEmpty());
    }
}
