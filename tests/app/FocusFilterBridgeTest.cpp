/*
 * Checks how turning Focuses on and off moves the model between Docks. Applying an ID stores the
 * Dock active at that moment, unless one is stored already, and switches; applying nullopt
 * switches back to the stored Dock and removes the entry. The fixture runs the bridge against a
 * real DockModel and fake defaults, and the tests look at the two through active() and stored().
 */
#include "app/FocusFilterBridge.h"

#include "model/DockModelFixture.h"
#include "support/FakeUserDefaults.h"

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// A model over the Docks "Home" (active), "Work" and "Travel", with a bridge to it.
class FocusFilterBridgeTest : public DockModelTest {
protected:
    FakeUserDefaults defaults;
    FocusFilterBridge bridge {defaults};
    // Declared after the bridge, so it is destroyed first; the bridge has to cope with a model
    // that goes before it.
    std::unique_ptr<DockModel> model;
    QUuid home, work, travel;

    void SetUp() override
    {
        DockLayout layout(DockSettings {}, QList<DockItem> {});
        home = layout.activeProfileID();
        layout.rename(home, QStringLiteral("Home"));
        work = layout.addEmpty(QStringLiteral("Work"));
        travel = layout.addEmpty(QStringLiteral("Travel"));
        // Done after the adding, so Home is active whichever Dock addEmpty() leaves active.
        layout.activate(home);
        writeLayout(layout);
        model = makeModel();
        bridge.setModel(model.get());
    }

    QUuid active() const { return model->layout().activeProfileID(); }
    std::optional<QVariant> stored() const { return defaults.value(FocusFilterBridge::previousProfileKey); }
    static QString text(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }
};

} // namespace

TEST_F(FocusFilterBridgeTest, AFocusSwitchesToItsDockAndBackToTheOneBeforeTheFirst)
{
    bridge.apply(work);
    EXPECT_EQ(active(), work);
    EXPECT_EQ(stored(), QVariant(text(home))) << "upper-case UUID text";

    // A second Focus turns on: the Dock to return to stays the one from before the first.
    bridge.apply(travel);
    EXPECT_EQ(active(), travel);
    EXPECT_EQ(stored(), QVariant(text(home)));

    bridge.apply(std::nullopt);
    EXPECT_EQ(active(), home);
    EXPECT_EQ(stored(), std::nullopt);

    // Nothing to return to: nothing happens.
    bridge.apply(std::nullopt);
    EXPECT_EQ(active(), home);
}

TEST_F(FocusFilterBridgeTest, ADeletedDockLeavesTheBarButTheWayBackIsKept)
{
    model->switchProfile(work);
    bridge.apply(QUuid::createUuid());
    EXPECT_EQ(active(), work);
    EXPECT_EQ(stored(), QVariant(text(work)));

    // Leaves Work first: otherwise the last apply() could do nothing and active() would still be
    // Work.
    model->switchProfile(home);
    bridge.apply(std::nullopt);
    EXPECT_EQ(active(), work);
    EXPECT_EQ(stored(), std::nullopt);
}

TEST_F(FocusFilterBridgeTest, TheStoredDockIsReadInAnyCaseAndOtherTextStays)
{
    const struct {
        QString text;
        bool returns;
    } cases[] = {
        {text(travel), true},
        {text(travel).toLower(), true},
        {QStringLiteral("{") + text(travel) + u'}', true},
        {QStringLiteral("Travel"), false},
        {QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A case that returns leaves Travel active, so each one starts from Home again.
        model->switchProfile(home);
        defaults.setValue(FocusFilterBridge::previousProfileKey, c.text);
        bridge.apply(std::nullopt);
        EXPECT_EQ(active(), c.returns ? travel : home);
        EXPECT_EQ(stored(), c.returns ? std::nullopt : std::optional(QVariant(c.text)));
    }
}

TEST_F(FocusFilterBridgeTest, OffersTheDocksInDockOrder)
{
    EXPECT_EQ(bridge.profiles(),
        QList<DockProfileEntity>({{home, QStringLiteral("Home")}, {work, QStringLiteral("Work")},
            {travel, QStringLiteral("Travel")}}));
    // The IDs asked for are in another order and one is unknown: the answer follows the Docks'
    // order and drops the unknown one.
    EXPECT_EQ(bridge.entities({travel, QUuid::createUuid(), home}),
        QList<DockProfileEntity>({{home, QStringLiteral("Home")}, {travel, QStringLiteral("Travel")}}));
}

TEST_F(FocusFilterBridgeTest, WithTheModelGoneNothingHappens)
{
    // The bridge is not told with setModel(): it must notice by itself that the model is gone, and
    // then not even read the defaults.
    model.reset();
    bridge.apply(work);
    bridge.apply(std::nullopt);
    EXPECT_TRUE(bridge.profiles().isEmpty());
    EXPECT_TRUE(bridge.entities({work}).isEmpty());
    EXPECT_TRUE(defaults.values.isEmpty());
    EXPECT_TRUE(defaults.reads.isEmpty());
}
