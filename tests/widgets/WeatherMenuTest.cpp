/*
 * Checks the menu of a weather item: which entries it has, what choosing them writes to the item's
 * settings, and which service or system call they set off. menuFor builds a fresh model and menu
 * for given settings; a test then finds an entry by its text, triggers it and reads the outcome
 * from the model or from the fakes. The other helpers work on the latest menuFor call, so that
 * call has to come first.
 */
#include "widgets/weather/WeatherMenu.h"

#include "model/DockModelFixture.h"
#include "support/SharedWeatherServices.h"

#include <QCoreApplication>
#include <QMenu>

namespace pelvane {
namespace {

using testing::DockModelTest;
using testing::SharedWeatherServices;
using testing::widgetItem;

class WeatherMenuTest : public DockModelTest, protected SharedWeatherServices {
protected:
    WeatherMenuTest()
        : SharedWeatherServices(clock, scheduler)
    { }
    // The menu of an item with these settings, in a model of its own.
    QMenu& menuFor(QMap<QString, QString> settings)
    {
        // Each call replaces the item, the model and the menu, so a QMenu or QAction from an
        // earlier call dangles afterwards.
        item = widgetItem(WidgetKind::weather, std::move(settings));
        model = makeModel({item});
        menu = std::make_unique<QMenu>();
        // WeatherMenu is a temporary gone at the end of this statement, while the entries are
        // triggered later: they have to work without it.
        WeatherMenu {WidgetContext::make(item, *model)}.addTo(*menu);
        return *menu;
    }
    QAction* action(QMenu& in, const QString& text) const
    {
        for (QAction* a : in.actions()) {
            if (a->text() == text)
                return a;
        }
        // ADD_FAILURE records the missing text but does not leave the function, so the null return
        // still follows.
        ADD_FAILURE() << "no entry " << text.toStdString();
        return nullptr;
    }
    QMenu& units() { return *action(*menu, "Unit")->menu(); }
    QMap<QString, QString> settings() const
    {
        // Read from the model and not from item, which keeps the settings the test started with
        // and shows no write.
        for (const DockItem& i : model->layout().activeProfile().items) {
            if (i.id == item.id)
                return i.settings;
        }
        return {};
    }

    DockItem item;
    std::unique_ptr<DockModel> model;
    std::unique_ptr<QMenu> menu;
};

TEST_F(WeatherMenuTest, EntriesInOrder)
{
    QStringList texts;
    for (const QAction* a : menuFor({}).actions())
        texts << (a->isSeparator() ? QStringLiteral("---") : a->text());
    EXPECT_EQ(texts,
        (QStringList {QString::fromUtf8("Change Location…"), "Use Current Location", "Unit", "Refresh",
            "Open Weather", "---"}));
}

TEST_F(WeatherMenuTest, UnitsAreCheckedByTheRuleAndAlwaysWritten)
{
    // Only the exact "f" counts as Fahrenheit: a stored "F" checks Celsius, and choosing Celsius
    // then replaces it with "c". The first case chooses the entry that is already checked, and "c"
    // has to be written all the same.
    const struct {
        const char* stored; // none: no "unit"
        const char* checked;
        const char* chosen;
        const char* written;
    } cases[] = {
        {nullptr, "Celsius", "Celsius", "c"},
        {nullptr, "Celsius", "Fahrenheit", "f"},
        {"F", "Celsius", "Celsius", "c"},
        {"f", "Fahrenheit", "Fahrenheit", "f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " " + c.chosen);
        QMap<QString, QString> stored;
        if (c.stored)
            stored.insert("unit", QString::fromLatin1(c.stored));
        menuFor(stored);
        for (QAction* a : units().actions())
            EXPECT_EQ(a->isChecked(), a->text() == QLatin1String(c.checked)) << a->text().toStdString();
        action(units(), QString::fromLatin1(c.chosen))->trigger();
        EXPECT_EQ(settings().value("unit"), c.written);
    }
}

TEST_F(WeatherMenuTest, FollowingOffRemovesOnlyItsKey)
{
    menuFor({{"place", "Here"}, {"lat", "1.0000"}, {"lon", "2.0000"}, {"currentLocation", "1"}});
    QAction* follow = action(*menu, "Use Current Location");
    ASSERT_TRUE(follow->isChecked());
    follow->trigger();
    // The whole map is compared, so a lost place or a leftover "currentLocation" would both show.
    EXPECT_EQ(settings(), (QMap<QString, QString> {{"place", "Here"}, {"lat", "1.0000"}, {"lon", "2.0000"}}));
    EXPECT_EQ(provider.locationRequests, 0);

    // On again: locating starts; the place comes later.
    menuFor({});
    action(*menu, "Use Current Location")->trigger();
    EXPECT_EQ(provider.locationRequests, 1);
}

TEST_F(WeatherMenuTest, RefreshFetchesEveryAttachedPlace)
{
    service.attach(WeatherLocation::kassel());
    service.attach({"Paris", 48.8566, 2.3522});
    // Both first fetches have to end here, because a refresh passes over a place whose fetch still
    // runs. Two attaches and two refreshed places make the four requests.
    http.answerRequest(0, 200, "{}");
    http.answerRequest(1, 200, "{}");
    action(menuFor({}), "Refresh")->trigger();
    EXPECT_EQ(http.requests.size(), 4);
    service.detach(WeatherLocation::kassel());
    service.detach({"Paris", 48.8566, 2.3522});
}

TEST_F(WeatherMenuTest, OpenWeatherAsksForTheApplicationAndOnlyLogsWhenThereIsNone)
{
    action(menuFor({}), "Open Weather")->trigger();
    EXPECT_EQ(workspace.openedApplications, QStringList {"file:///System/Applications/Weather.app"});
    EXPECT_TRUE(log.lines().isEmpty());

    workspace.openApplicationError = Error {"no application named Weather"};
    action(menuFor({}), "Open Weather")->trigger();
    QCoreApplication::processEvents();
    // The failing attempt is recorded as well, hence two; the error ends in one log line and no
    // dialog.
    EXPECT_EQ(workspace.openedApplications.size(), 2);
    EXPECT_EQ(log.lines().size(), 1);
    EXPECT_EQ(dialogs.askedCount(), 0);

    // With no Weather application installed the command is not offered at all.
    workspace.missingApplications.insert(QStringLiteral("file:///System/Applications/Weather.app"));
    QStringList entries;
    for (QAction* entry : menuFor({}).actions())
        entries << entry->text();
    EXPECT_FALSE(entries.contains("Open Weather")) << entries.join(u'|').toStdString();
}

} // namespace
} // namespace pelvane
