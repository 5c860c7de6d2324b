/*
 * Checks the calendar item's context menu and its customize page against a fake event store. Each
 * menu is built from a context made of the item's current settings, then either flattened to
 * strings for comparison or searched for an action to trigger. Triggered actions are followed to
 * where they end up: the workspace, the store's fetches or the item's settings in the model. Since
 * a built menu or page holds the context it was given, the tests make a new one, or pass a new
 * context, after a setting changes.
 */
#include "widgets/calendar/CalendarMenu.h"

#include "widgets/calendar/CalendarChecklist.h"
#include "widgets/calendar/CalendarCustomize.h"
#include "widgets/calendar/CalendarFixtures.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/PopoutCheckbox.h"
#include "widgets/kit/PopoutSwitch.h"

#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

using Settings = QMap<QString, QString>;

class CalendarMenuTest : public CalendarTest {
protected:
    // The entries as a user reads them: "-" for a separator, a submenu with its entries in brackets,
    // a check mark before a checked entry, a greyed-out one in parentheses.
    static QStringList entries(const QMenu& menu)
    {
        QStringList result;
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator()) {
                result << QStringLiteral("-");
                continue;
            }
            // The check mark is added before the parentheses and the submenu after them, so a
            // checked, disabled entry with a submenu would read "(✓Text) [...]".
            QString text = (action->isChecked() ? QStringLiteral("✓") : QString()) + action->text();
            if (!action->isEnabled())
                text = u'(' + text + u')';
            if (action->menu())
                text += QStringLiteral(" [") + entries(*action->menu()).join(QStringLiteral(", ")) + u']';
            result << text;
        }
        return result;
    }
    QStringList menuOf(const DockItem& item)
    {
        QMenu menu;
        CalendarMenu {contextOf(item)}.addTo(menu);
        return entries(menu);
    }
    // Looks at the top level of the menu for the exact text, without the check mark that entries()
    // adds. The result is null when nothing matches, and callers that use it directly rely on the
    // entry being there.
    QAction* find(QMenu& menu, const char* text)
    {
        for (QAction* action : menu.actions())
            if (action->text() == QString::fromUtf8(text))
                return action;
        return nullptr;
    }
};

TEST_F(CalendarMenuTest, TheEntriesFollowAccessAndStyle)
{
    // A title with markup and an ampersand: the tags must stay plain text, and "&" must be
    // doubled, or Qt would take it as the mark of a keyboard shortcut. The store lists this
    // calendar last, while the menu sorts it first.
    store.eventCalendars << EventStoreCalendar {QStringLiteral("x"), QStringLiteral("<b>x</b> & Co"), {}};
    using Access = EventStoreAccess;
    // Without the calendar service there is nothing to ask for or to refresh: the menu says so instead.
    const struct {
        Access access;
        const char* style;
        QStringList entries;
    } cases[] = {
        {Access::notDetermined, "dateNext", {"Open Calendar", "✓Include All-Day Events", "Refresh", "-"}},
        {Access::denied, "dateNext",
            {"Open Calendar", "(No calendar service)", "✓Include All-Day Events", "-"}},
        {Access::denied, "agenda",
            {"Open Calendar", "(No calendar service)", "✓Include All-Day Events", "-"}},
        {Access::denied, "date", {"Open Calendar", "✓Include All-Day Events", "-"}},
        {Access::granted, "date",
            {"Open Calendar", "Calendars [✓<b>x</b> && Co, ✓Home, ✓Work]", "✓Include All-Day Events",
                "Refresh", "-"}},
        {Access::granted, "next",
            {"Open Calendar", "Calendars [✓<b>x</b> && Co, ✓Home, ✓Work]", "✓Include All-Day Events",
                "Refresh", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(int(c.access)));
        // The undetermined case is the state a new fixture starts in, so it must stay first in the
        // table: the later cases change the shared service and nothing sets it back.
        if (c.access != Access::notDetermined) {
            // The outcome is chosen before the request is made. Going back to "not connected"
            // first lets each case connect afresh, whatever the case before it left behind.
            store.connects = c.access == Access::granted;
            store.setState(EventStore::State::notConnected);
            service.requestAccessOrOpenSettings(EntityType::event);
            service.activate(EntityType::event);
        }
        ASSERT_EQ(service.eventAccess(), c.access);
        EXPECT_EQ(menuOf(addItem({{"style", c.style}})), c.entries);
    }
}

TEST_F(CalendarMenuTest, TheActionsReachTheServiceAndTheItem)
{
    store.applications = {{EntityType::event, QStringLiteral("file:///apps/calendar.desktop")}};
    // "HIDE" in capitals is not the stored value "hide", so all-day events must still count as
    // included.
    const DockItem item = addItem({{"allDay", "HIDE"}, {"hiddenCalendars", "work"}});
    QMenu menu;
    CalendarMenu {contextOf(item)}.addTo(menu);
    find(menu, "Open Calendar")->trigger();
    EXPECT_EQ(workspace.openedApplications, QStringList {"file:///apps/calendar.desktop"});
    // Access is granted after the menu was built, and its Refresh entry must still work. The
    // fetches are counted after this, so that those caused by the activation are not taken for the
    // refresh.
    service.activate(EntityType::event);
    ASSERT_EQ(service.eventAccess(), EventStoreAccess::granted);
    const qsizetype fetches = store.eventFetches.size();
    find(menu, "Refresh")->trigger();
    EXPECT_EQ(store.eventFetches.size(), fetches + 1);

    // Any value but "hide" is on; off writes "hide", on removes it.
    QAction* allDay = find(menu, "Include All-Day Events");
    EXPECT_TRUE(allDay->isChecked());
    allDay->trigger();
    EXPECT_EQ(own->layout().findItem(item.id)->settings.value("allDay"), "hide");
    // A new menu is needed, because the first one was built while the option was still on.
    QMenu again;
    CalendarMenu {contextOf(item)}.addTo(again);
    find(again, "Include All-Day Events")->trigger();
    EXPECT_FALSE(own->layout().findItem(item.id)->settings.contains("allDay"));

    // Checking the last hidden calendar removes the option; hiding one writes the sorted list.
    QMenu calendars;
    CalendarMenu {contextOf(item)}.addTo(calendars);
    QMenu* list = find(calendars, "Calendars")->menu();
    // Sorted by title, Home is 0 and Work is 1, so the unchecked entry is the hidden "work".
    ASSERT_EQ(list->actions().size(), 2);
    EXPECT_FALSE(list->actions()[1]->isChecked());
    list->actions()[1]->trigger();
    EXPECT_FALSE(own->layout().findItem(item.id)->settings.contains("hiddenCalendars"));
    set(item, QStringLiteral("hiddenCalendars"), QStringLiteral("zeta"));
    QMenu fresh;
    CalendarMenu {contextOf(item)}.addTo(fresh);
    // "zeta" belongs to no listed calendar. Hiding Home must keep it and put the new identifier in
    // order: "home,zeta".
    find(fresh, "Calendars")->menu()->actions()[0]->trigger();
    EXPECT_EQ(own->layout().findItem(item.id)->settings.value("hiddenCalendars"), "home,zeta");
}

TEST_F(CalendarMenuTest, TheCustomizePageShowsTheChecklistOnlyWithAccess)
{
    const DockItem item = addItem();
    // The service has not been activated, so access is undetermined and the page has the events
    // section alone.
    CalendarCustomize page(contextOf(item), &service);
    page.show();
    EXPECT_FALSE(page.checklist());
    QStringList sections;
    for (const CustomizeSection* section : page.findChildren<CustomizeSection*>())
        sections << section->titleLabel()->text();
    EXPECT_EQ(sections, QStringList {"Events"});

    // Access given while the page is open: the check boxes come first.
    service.activate(EntityType::event);
    ASSERT_TRUE(page.checklist());
    EXPECT_EQ(page.checklist()->section()->titleLabel()->text(), "Show Events From");
    EXPECT_LT(page.checklist()->geometry().top(), page.allDayToggle()->mapTo(&page, QPoint()).y());
    ASSERT_EQ(page.checklist()->boxes().size(), 2);
    // The second box is Work. The click writes to the model, and the page is then given a new
    // context to show the stored state.
    QTest::mouseClick(page.checklist()->boxes()[1], Qt::LeftButton);
    EXPECT_EQ(own->layout().findItem(item.id)->settings.value("hiddenCalendars"), "work");
    page.setContext(contextOf(item));
    EXPECT_FALSE(page.checklist()->boxes()[1]->isOn());

    QTest::mouseClick(page.allDayToggle()->toggle(), Qt::LeftButton);
    EXPECT_EQ(own->layout().findItem(item.id)->settings.value("allDay"), "hide");
}

} // namespace
