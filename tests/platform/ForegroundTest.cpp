/*
 * Checks how nested windows move the program between the regular and accessory policies, and which
 * window gets the keyboard as a result. The Foreground tests run against a fake policy that logs
 * its calls, so they can check the depth count and the exact order of calls. The
 * QtActivationPolicy tests use real windows and read the focus back, running the event loop
 * between steps because showing and activating take effect through events.
 */
#include "platform/Foreground.h"
#include "platform/linux/QtActivationPolicy.h"
#include "support/FakeActivationPolicy.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

using namespace pelvane;

TEST(Foreground, StaysRegularUntilTheLastWindowCloses)
{
    FakeActivationPolicy policy;
    Foreground foreground(policy);

    foreground.enter(); // the settings window opens
    foreground.enter(); // an alert opens from it
    EXPECT_EQ(foreground.depth(), 2);
    // The second enter repeats both calls although the policy is already regular, so two enters
    // log four entries.
    EXPECT_EQ(policy.calls, QStringList({"regular", "activate", "regular", "activate"}));

    // With the log emptied, the checks below see only what the leaves send: nothing from 2 to 1,
    // one "accessory" from 1 to 0.
    policy.calls.clear();
    foreground.leave(); // the alert closes
    EXPECT_EQ(foreground.depth(), 1);
    EXPECT_TRUE(policy.calls.isEmpty());
    EXPECT_EQ(policy.policy, ActivationPolicy::Policy::regular);

    foreground.leave(); // the settings window closes
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_EQ(policy.calls, QStringList({"accessory"}));
}

TEST(Foreground, AnExtraLeaveStaysAtZeroAndSetsTheAccessoryPolicyAgain)
{
    FakeActivationPolicy policy;
    Foreground foreground(policy);

    foreground.leave();
    foreground.leave();
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_EQ(policy.calls, QStringList({"accessory", "accessory"}));

    // The extra leaves are not owed: one enter is undone by one leave.
    foreground.enter();
    foreground.leave();
    EXPECT_EQ(foreground.depth(), 0);
    EXPECT_EQ(policy.policy, ActivationPolicy::Policy::accessory);
}

namespace {

void settle()
{
    // One pass can deliver events that lead to others, so a fixed number of passes is made.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

TEST(QtActivationPolicy, ActivatesTheFrontmostWindowOnlyWhenRegular)
{
    QtActivationPolicy policy;
    QWindow older;
    QWindow newer;
    older.show();
    newer.show();
    settle();
    // Puts the focus on the window that was not shown last, so that a later move to the newer one
    // is visible.
    older.requestActivate();
    settle();
    ASSERT_EQ(QGuiApplication::focusWindow(), &older);

    policy.setPolicy(ActivationPolicy::Policy::accessory);
    policy.activate();
    settle();
    EXPECT_EQ(QGuiApplication::focusWindow(), &older);

    policy.setPolicy(ActivationPolicy::Policy::regular);
    policy.activate();
    settle();
    EXPECT_EQ(QGuiApplication::focusWindow(), &newer);
}

TEST(QtActivationPolicy, ActivatesTheNextWindowShownWhenNoneIsOnScreen)
{
    QtActivationPolicy policy;
    policy.setPolicy(ActivationPolicy::Policy::regular);
    policy.activate();
    EXPECT_TRUE(policy.activatesNextWindow());

    // A panel that never takes the keyboard is passed over.
    QWindow panel;
    panel.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    panel.show();
    settle();
    EXPECT_TRUE(policy.activatesNextWindow());

    QWindow settings;
    settings.show();
    settle();
    EXPECT_FALSE(policy.activatesNextWindow());
    EXPECT_EQ(QGuiApplication::focusWindow(), &settings);
}

TEST(QtActivationPolicy, ReturningToAccessoryForgetsAWaitingActivation)
{
    QtActivationPolicy policy;
    policy.setPolicy(ActivationPolicy::Policy::regular);
    policy.activate();
    policy.setPolicy(ActivationPolicy::Policy::accessory);
    EXPECT_FALSE(policy.activatesNextWindow());
}
