/*
 * Checks the two places where a reminders item's list can be picked, the entries added to a menu
 * and the customize page, against the dock model and a fake event store. A choice runs from a
 * triggered QAction into the item's settings in the model, and the tests read it back from there
 * rather than from the widget. A missing "list" key stands for all lists. The menu is built anew
 * for each reading, while one page is kept alive to see it follow the service.
 */
#include "widgets/calendar/RemindersMenu.h"

#include "widgets/calendar/RemindersCustomize.h"
#include "widgets/calendar/RemindersFixture.h"
#include "widgets/kit/CustomizeRow.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutPushButton.h"

#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

class RemindersMenuTest : public RemindersFixture {
protected:
    RemindersMenuTest()
    {
        // Has the title of another list but its own id, so code that told lists apart by title
        // would be caught. It is added before a test activates the service.
        events.reminderLists.append({QStringLiteral("work2"), QStringLiteral("Work"), 0x0000ff});
    }

    // The menu's entries: titles, "-" for a separator, a submenu's title followed by its entries as
    // "> title" with "*" for the ticked one.
    QStringList entries() const
    {
        // Built anew at each call, and the texts are copied out before the menu goes.
        QMenu menu;
        RemindersMenu {context()}.addTo(menu);
        QStringList result;
        for (QAction* action : menu.actions()) {
            result << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (QMenu* sub = action->menu()) {
                for (QAction* entry : sub->actions())
                    result << QStringLiteral("> ") + entry->text()
                            + (entry->isChecked() ? QStringLiteral("*") : QString());
            }
        }
        return result;
    }

    // Chooses the entry of the "List" submenu with this title.
    void choose(const QString& title) const
    {
        QMenu menu;
        RemindersMenu {context()}.addTo(menu);
        for (QAction* action : menu.actions()) {
            if (QMenu* sub = action->menu()) {
                for (QAction* entry : sub->actions()) {
                    // The first match wins, so of two lists with the same title only the earlier
                    // can be chosen here; the other has to be picked by its position.
                    if (entry->text() == title) {
                        entry->trigger();
                        return;
                    }
                }
            }
        }
        ADD_FAILURE() << "no entry " << title.toStdString();
    }

    std::optional<QString> storedList() const
    {
        // Looked up by id at each call, so it shows what the last choice wrote. The item must be
        // in the layout, as the result is dereferenced at once. A missing key gives nullopt, which
        // is not the same as a key with an empty value.
        const DockItem live = *model->layout().findItem(item.id);
        return live.settings.contains(QStringLiteral("list")) ? std::optional(live.settings.value("list"))
                                                              : std::nullopt;
    }
};

// Lists by title, then id: the two lists called "Work" are both there, told apart by their ids.
TEST_F(RemindersMenuTest, ListsEveryListAndTicksTheStoredOne)
{
    service.activate(EntityType::reminder);
    // No key ticks "All Lists", "work2" ticks the second "Work", and an id without a list ticks
    // nothing, not even "All Lists".
    const struct {
        const char* stored;
        QStringList entries;
    } cases[] = {
        {nullptr, {"List", "> All Lists*", "> Home", "> Work", "> Work", "Open Reminders", "Refresh", "-"}},
        {"work2", {"List", "> All Lists", "> Home", "> Work", "> Work*", "Open Reminders", "Refresh", "-"}},
        {"gone", {"List", "> All Lists", "> Home", "> Work", "> Work", "Open Reminders", "Refresh", "-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        makeItem(c.stored ? QMap<QString, QString> {{"list", c.stored}} : QMap<QString, QString> {});
        EXPECT_EQ(entries(), c.entries);
    }
}

TEST_F(RemindersMenuTest, EveryChoiceWritesAndAllListsRemovesTheKey)
{
    service.activate(EntityType::reminder);
    makeItem({{"list", "work"}});
    // Created after makeItem, so only the choices below are counted.
    SignalCount writes(model.get(), &DockModel::layoutChanged);
    choose(QStringLiteral("Home"));
    EXPECT_EQ(storedList(), QStringLiteral("home"));
    EXPECT_EQ(writes.count(), 1);
    choose(QStringLiteral("Home"));
    EXPECT_EQ(writes.count(), 2) << "the same choice is written again";
    choose(QStringLiteral("All Lists"));
    EXPECT_EQ(storedList(), std::nullopt);
    EXPECT_EQ(writes.count(), 3);
}

// Without the calendar service there is nothing to ask for and nothing a refresh could load: the
// menu says what is missing, greyed out, and keeps what still works.
TEST_F(RemindersMenuTest, WithoutTheServiceTheMenuSaysSoAndOffersNothingThatCannotHelp)
{
    // Set before the activation, which is when the service tries to connect.
    events.connects = false;
    service.activate(EntityType::reminder);
    ASSERT_EQ(service.reminderAccess(), EventStoreAccess::denied);
    makeItem();
    EXPECT_EQ(entries(), QStringList({"No calendar service", "Open Reminders", "-"}));
    // entries() gives only texts, so the enabled state needs a menu that is still alive.
    QMenu menu;
    RemindersMenu {context()}.addTo(menu);
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    EXPECT_TRUE(menu.actions()[1]->isEnabled());
}

TEST_F(RemindersMenuTest, ThePagePicksTheListAndFollowsTheService)
{
    // The service is not activated yet, so the page starts out with access undecided. The page is
    // never shown itself, which is why the checks ask isVisibleTo(&page) and not isVisible().
    makeItem({{"list", "gone"}});
    RemindersCustomize page(context());
    // Still being reached: neither the lists nor anything missing.
    EXPECT_FALSE(page.listPicker()->isVisibleTo(&page));
    EXPECT_FALSE(page.accessRow()->isVisibleTo(&page));

    events.connects = false;
    service.activate(EntityType::reminder);
    ASSERT_EQ(service.reminderAccess(), EventStoreAccess::denied);
    EXPECT_FALSE(page.listPicker()->isVisibleTo(&page));
    EXPECT_TRUE(page.accessRow()->isVisibleTo(&page));
    EXPECT_EQ(page.accessRow()->label()->text(), QStringLiteral("No calendar service"));
    EXPECT_FALSE(page.accessRow()->control()) << "nothing to press";

    // The store has to be connected before the reload, so that the same page goes from denied to
    // granted.
    events.connects = true;
    events.setState(EventStore::State::connected);
    service.reload(EntityType::reminder);
    ASSERT_EQ(service.reminderAccess(), EventStoreAccess::granted);
    EXPECT_TRUE(page.listPicker()->isVisibleTo(&page));
    EXPECT_FALSE(page.accessRow()->isVisibleTo(&page));
    EXPECT_EQ(page.listPicker()->titles(), QStringList({"All Lists", "Home", "Work", "Work"}));
    EXPECT_EQ(page.listPicker()->shownTitle(), QString()) << "a stale list ticks nothing";

    SignalCount writes(model.get(), &DockModel::layoutChanged);
    QList<QAction*> entries = page.listPicker()->button()->menu()->actions();
    // The entries are "All Lists", Home, Work and Work, so index 3 is the second "Work", with the
    // id "work2".
    entries[3]->trigger();
    EXPECT_EQ(storedList(), QStringLiteral("work2"));
    // Hands the page a context made after the write, and the shown title is checked against that.
    page.setContext(context());
    EXPECT_EQ(page.listPicker()->shownTitle(), QStringLiteral("Work"));
    // The menu is fetched again instead of reusing the old actions. Choosing the ticked list
    // counts as a second write.
    page.listPicker()->button()->menu()->actions()[3]->trigger();
    EXPECT_EQ(writes.count(), 2);
    page.listPicker()->button()->menu()->actions()[0]->trigger();
    EXPECT_EQ(storedList(), std::nullopt);

    // The last list is the "work2" from the constructor. With "Errands" in its place the titles
    // sort to Errands, Home, Work, so index 1 now means the new list.
    events.reminderLists.removeLast();
    events.reminderLists.append({QStringLiteral("new"), QStringLiteral("Errands"), 0x0000ff});
    service.reload(EntityType::reminder);
    EXPECT_EQ(page.listPicker()->titles(), QStringList({"All Lists", "Errands", "Home", "Work"}));
    page.listPicker()->button()->menu()->actions()[1]->trigger();
    EXPECT_EQ(storedList(), QStringLiteral("new"));
}

} // namespace
