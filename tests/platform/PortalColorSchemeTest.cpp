#include "platform/linux/PortalColorScheme.h"

#include "support/Patience.h"
#include "support/PrivateBus.h"
#include "support/StandInPortalProcess.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace pelvane {
namespace {

using Preference = ColorSchemeSource::Preference;

const char* nameOf(Preference preference)
{
    switch (preference) {
    case Preference::none:
        return "none";
    case Preference::dark:
        return "dark";
    case Preference::light:
        return "light";
    }
    return "?";
}

// The port on a private bus, the portal in a process of its own.
class PortalColorSchemeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.isRunning()) << "dbus-daemon did not start"; }

    std::unique_ptr<StandInPortalProcess> startPortal(const QStringList& arguments)
    {
        auto portal = std::make_unique<StandInPortalProcess>(
            QStringLiteral(PELVANE_TEST_PORTAL), bus.address(), arguments);
        EXPECT_TRUE(portal->isReady());
        return portal;
    }

    static bool becomes(const PortalColorScheme& scheme, Preference wanted)
    {
        return QTest::qWaitFor([&] { return scheme.preference() == wanted; }, patienceMs);
    }

    PrivateBus bus;
};

TEST_F(PortalColorSchemeTest, ReadsThePreferenceAtTheStart)
{
    const struct {
        QStringList portal;
        Preference preference;
    } cases[] = {
        {{"1"}, Preference::dark},
        {{"2"}, Preference::light},
        {{"0"}, Preference::none},
        // A portal before ReadOne answers Read only, with the value one variant deeper.
        {{"--without-read-one", "1"}, Preference::dark},
        // Values the portal does not define, of the wrong type, or no such setting: no preference.
        {{"3"}, Preference::none},
        {{"s:dark"}, Preference::none},
        {{"i:1"}, Preference::none},
        {{"absent"}, Preference::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portal.join(u' ').toStdString());
        const auto portal = startPortal(c.portal);
        // Known as the constructor returns, before the first window is drawn.
        const PortalColorScheme scheme(bus.connect());
        EXPECT_EQ(scheme.preference(), c.preference) << nameOf(scheme.preference());
    }
}

TEST_F(PortalColorSchemeTest, FollowsWhatThePortalAnnounces)
{
    const auto portal = startPortal({"2"});
    PortalColorScheme scheme(bus.connect());
    ASSERT_EQ(scheme.preference(), Preference::light);
    QSignalSpy changes(&scheme, &ColorSchemeSource::preferenceChanged);

    const struct {
        QByteArray announced;
        Preference preference;
    } steps[] = {
        {"1", Preference::dark},
        {"2", Preference::light},
        {"0", Preference::none},
        {"1", Preference::dark},
        {"s:light", Preference::none},
        {"1", Preference::dark},
        {"9", Preference::none},
    };
    int expectedChanges = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.announced.toStdString());
        portal->announce(step.announced);
        EXPECT_TRUE(becomes(scheme, step.preference)) << nameOf(scheme.preference());
        EXPECT_EQ(changes.size(), ++expectedChanges) << "one signal per change";
    }

    // Another setting of the portal changes nothing; the same value again is no change.
    portal->announce("other");
    portal->announce("0");
    portal->announce("1");
    ASSERT_TRUE(becomes(scheme, Preference::dark));
    EXPECT_EQ(changes.size(), expectedChanges + 1);
}

TEST_F(PortalColorSchemeTest, OnlyThePortalIsHeard)
{
    const auto portal = startPortal({"2"});
    PortalColorScheme scheme(bus.connect());
    QSignalSpy changes(&scheme, &ColorSchemeSource::preferenceChanged);

    // Any program may send a signal of that name; only the portal's own counts.
    QDBusConnection other = bus.connect();
    QDBusMessage forged = QDBusMessage::createSignal(QString(PortalColorScheme::path),
        QString(PortalColorScheme::interfaceName), QStringLiteral("SettingChanged"));
    forged << QString(PortalColorScheme::settingsNamespace) << QString(PortalColorScheme::key)
           << QVariant::fromValue(QDBusVariant(1u));
    ASSERT_TRUE(other.send(forged));
    // The portal's own announcement, sent after the forged one, arrives after it.
    portal->announce("0");
    ASSERT_TRUE(becomes(scheme, Preference::none));
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(PortalColorSchemeTest, APortalThatComesAndGoes)
{
    // None at the start: no preference, and nothing is started for it.
    PortalColorScheme scheme(bus.connect());
    EXPECT_EQ(scheme.preference(), Preference::none);

    // Read once it comes onto the bus.
    auto portal = startPortal({"1"});
    EXPECT_TRUE(becomes(scheme, Preference::dark));

    // What it said goes with it.
    portal->end();
    EXPECT_TRUE(becomes(scheme, Preference::none));

    portal = startPortal({"2"});
    EXPECT_TRUE(becomes(scheme, Preference::light));
}

TEST(PortalColorScheme, WithoutABusThereIsNoPreference)
{
    const PortalColorScheme scheme(QDBusConnection(QStringLiteral("pelvane-no-bus")));
    EXPECT_EQ(scheme.preference(), Preference::none);
}

} // namespace
} // namespace pelvane
