// The bar as a screen reader sees it: every tile is named, an application or file by its title, a
// folder by its name, a widget by its kind and what it shows; the scroll buttons are named. Every
// tile acts as the pointer does on it, and the tiles come in the bar's order.

#include "core/RawNames.h"
#include "core/widgets/WidgetKindSets.h"
#include "dock/DockViewFixture.h"
#include "dock/bar/ScrollArrows.h"
#include "dock/bar/TileButton.h"
#include "support/FakePopoutServices.h"
#include "widgets/host/WidgetHost.h"
#include "widgets/host/WidgetView.h"
#include "widgets/popout/PopoutPanel.h"
#include "widgets/popout/WidgetPopoutController.h"
#include "widgets/time/FocusTimer.h"
#include "widgets/time/QuickTimer.h"
#include "widgets/time/Stopwatch.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace pelvane::testing {
namespace {

class BarAccessibilityTest : public DockViewTest {
protected:
    // The name the accessibility tree gives the entry's tile.
    QString nameOf(const DockItem& item)
    {
        EntryView* entry = view->entryView(idOf(item));
        if (!entry)
            return QStringLiteral("<no entry>");
        QWidget* tile = entry->widgetView() ? static_cast<QWidget*>(entry->widgetView())
                                            : entry->findChild<QAbstractButton*>();
        if (!tile)
            return QStringLiteral("<no tile>");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tile);
        return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
    }
};

TEST_F(BarAccessibilityTest, TilesAreNamedByTheirTitle)
{
    QDir(dir.path()).mkdir(QStringLiteral("Docs"));
    const QString app = QStringLiteral("file:///usr/share/applications/org.gnome.TextEditor.desktop");
    workspace.applicationNames.insert(app, QStringLiteral("Text Editor"));
    const struct {
        const char* what;
        DockItem item;
        const char* name;
    } cases[] = {
        {"app", makeItem(DockItem::Kind::app(app)), "Text Editor"},
        {"file", makeItem(DockItem::Kind::file(QUrl::fromLocalFile(dir.filePath("notes.txt")).toString())),
            "notes.txt"},
        {"folder", makeItem(DockItem::Kind::folder(QUrl::fromLocalFile(dir.filePath("Docs")).toString())),
            "Docs"},
        {"link",
            makeItem(DockItem::Kind::link(QStringLiteral("https://example.org/"), QStringLiteral("Example"))),
            "Example"},
    };
    QList<DockItem> items;
    for (const auto& c : cases)
        items << c.item;
    show(items);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(nameOf(c.item), QLatin1String(c.name));
    }
    // A badge is said after the title, and no more once it has gone.
    model->setBadges({{model->canonical(cases[0].item.kind.url), QStringLiteral("3")}});
    EXPECT_EQ(nameOf(cases[0].item), QStringLiteral("Text Editor, 3"));
    model->setBadges({});
    EXPECT_EQ(nameOf(cases[0].item), QStringLiteral("Text Editor"));
}

// Each widget kind is called by its kind, followed by what it shows where it shows a text.
TEST_F(BarAccessibilityTest, WidgetTilesAreNamedByKindAndWhatTheyShow)
{
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(16, 5)));
    QList<DockItem> items;
    for (const WidgetKind kind : allCases<WidgetKind>())
        items << widgetItem(kind);
    show(items, {}, QSize(6000, 240));
    // What a few kinds show at rest.
    const QHash<WidgetKind, QString> shows {
        {WidgetKind::focusTimer, QStringLiteral("25:00")},
        {WidgetKind::countdown, QStringLiteral("Set a date")},
        {WidgetKind::alarm, QStringLiteral("Set a time")},
        // Without the desktop's calendar service, whether or not the tile has room for the words.
        {WidgetKind::calendar, QStringLiteral("No calendar service")},
        {WidgetKind::reminders, QStringLiteral("No calendar service")},
    };
    for (const DockItem& item : items) {
        const WidgetKind kind = item.kind.widgetKind;
        SCOPED_TRACE(rawName(kind).toStdString());
        const QString name = nameOf(item);
        EXPECT_TRUE(name.startsWith(title(kind))) << name.toStdString();
        if (shows.contains(kind)) {
            EXPECT_TRUE(name.contains(shows[kind])) << name.toStdString();
        }
    }
    // The clock says the time it shows.
    const auto kinds = allCases<WidgetKind>();
    const DockItem clockItem
        = items.at(qsizetype(std::find(kinds.begin(), kinds.end(), WidgetKind::clock) - kinds.begin()));
    const QString clockName = nameOf(clockItem);
    EXPECT_TRUE(clockName.contains(QStringLiteral("4:05")) || clockName.contains(QStringLiteral("16:05")))
        << clockName.toStdString();
}

// Every control in the bar's accessibility tree has a name: no unnamed button is left for a screen
// reader to announce as "button".
TEST_F(BarAccessibilityTest, NoControlOfTheBarIsUnnamed)
{
    QList<DockItem> items {appItem(QStringLiteral("/usr/share/applications/a.desktop"))};
    for (const WidgetKind kind : allCases<WidgetKind>())
        items << widgetItem(kind);
    show(items, {}, QSize(6000, 240));
    QList<QAccessibleInterface*> open {QAccessible::queryAccessibleInterface(root.get())};
    int controls = 0;
    while (!open.isEmpty()) {
        QAccessibleInterface* face = open.takeFirst();
        for (int i = 0; i < face->childCount(); ++i) {
            if (QAccessibleInterface* child = face->child(i))
                open << child;
        }
        const QAccessible::Role role = face->role();
        if (face->state().invisible
            || (role != QAccessible::Button && role != QAccessible::CheckBox
                && role != QAccessible::RadioButton))
            continue;
        ++controls;
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty())
            << face->object()->metaObject()->className();
    }
    EXPECT_GT(controls, 22);
}

// ---- Acting on tiles ----------------------------------------------------------------------------

// A bar with the popout controller of the application, for tiles whose click opens a popout.
class TileActionsTest : public BarAccessibilityTest {
protected:
    FakePopoutServices doubles;
    WidgetPopoutController popouts {doubles.services()};

    TileActionsTest()
    {
        doubles.screens.setScreens({ScreenInfo {1, QRectF(0, 0, 1400, 900), QRectF(0, 0, 1400, 870)}});
        popouts.setVisibleBar([] {
            return std::optional(VisibleBar {QRectF(100, 0, 1200, 90), DockEdge::bottom});
        });
        WidgetPopoutController::setShared(&popouts);
    }
    ~TileActionsTest() override
    {
        closeMenu();
        popouts.close();
        // The editors a click opened (a countdown's, an alarm's) close as their user would close them.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != root.get() && window != &popouts.panel())
                window->close();
        }
        WidgetPopoutController::setShared(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The tile a screen reader finds for the entry: the widget host or the icon's button.
    QWidget* tileOf(const DockItem& item) { return tileOf(idOf(item)); }
    QWidget* tileOf(const QString& entryID)
    {
        EntryView* entry = view->entryView(entryID);
        if (!entry)
            return nullptr;
        if (entry->widgetView())
            return entry->widgetView();
        return entry->findChild<TileButton*>();
    }

    static QAccessibleActionInterface* actionsOf(QWidget* tile)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tile);
        return face ? face->actionInterface() : nullptr;
    }

    // The point of the tile the pointer aims at: the middle of the part that takes it.
    static QPoint aim(QWidget* tile)
    {
        if (auto* button = qobject_cast<TileButton*>(tile))
            return button->hitRect().center().toPoint();
        return static_cast<WidgetHost*>(tile)->view()->geometry().center()
            + static_cast<WidgetHost*>(tile)->view()->parentWidget()->pos();
    }

    // A press and release of `button` at the tile's aim, as the window delivers them: to the
    // innermost widget there, passed on to its parents while none takes it. A secondary click
    // brings its context-menu event after the press.
    static void click(QWidget* tile, Qt::MouseButton button)
    {
        const QPoint at = aim(tile);
        QWidget* target = tile->childAt(at) ? tile->childAt(at) : tile;
        const QPointF local = target->mapFrom(tile, QPointF(at));
        const QPointF global = target->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, {});
        QApplication::sendEvent(target, &press);
        if (button == Qt::RightButton) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, local.toPoint(), global.toPoint());
            QApplication::sendEvent(target, &menu);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, {});
        QApplication::sendEvent(target, &release);
    }

    // The entries of the menu open now; empty without one. The menu is closed.
    static QStringList closeMenu()
    {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return {};
        QStringList texts;
        for (const QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("--") : action->text());
        menu->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return texts;
    }

    // What a click on a widget tile changed: the popout, the item's settings, a timer.
    struct Outcome {
        bool popout = false;
        bool running = false;
        QMap<QString, QString> settings;

        friend bool operator==(const Outcome&, const Outcome&) = default;
    };
    Outcome outcome(const DockItem& item)
    {
        Outcome o;
        o.popout = popouts.isShowing(item.id);
        switch (item.kind.widgetKind) {
        case WidgetKind::focusTimer:
            o.running = FocusTimer::of(*model, item.id)->isRunning();
            break;
        case WidgetKind::quickTimer:
            o.running = QuickTimer::of(*model, item.id)->isRunning();
            break;
        case WidgetKind::stopwatch:
            o.running = Stopwatch::of(*model, item.id)->isRunning();
            break;
        default:
            break;
        }
        for (const DockItem& now : model->layout().items()) {
            if (now.id == item.id)
                o.settings = now.settings;
        }
        return o;
    }
};

// Every widget kind's tile says what it shows after its title, once; its "Press" is there exactly
// when a click does something and does what the click does (a popout opens, a timer starts, a glass
// of water is counted), and its "ShowMenu" opens the menu a secondary click opens. A popout opened by
// "Press" takes the keyboard; one opened by the pointer does not.
TEST_F(TileActionsTest, EveryWidgetTileActsAsAClickAndASecondaryClickDo)
{
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(16, 5)));
    // What the tiles that show no text of their own say.
    const QHash<WidgetKind, QString> says {
        {WidgetKind::nowPlaying, QStringLiteral("Not Playing")},
        {WidgetKind::timeProgress, QStringLiteral("%")},
    };
    // What a click is for, where the test can see it.
    const QSet<WidgetKind> starts {WidgetKind::focusTimer, WidgetKind::quickTimer, WidgetKind::stopwatch};
    for (const WidgetKind kind : allCases<WidgetKind>()) {
        SCOPED_TRACE(rawName(kind).toStdString());
        const DockItem item = widgetItem(kind);

        // By the pointer, on a bar of its own.
        show(QList<DockItem> {item}, {}, QSize(1400, 240));
        QWidget* tile = tileOf(item);
        ASSERT_NE(tile, nullptr);
        const bool clickable = static_cast<WidgetHost*>(tile)->view()->hasClickAction();
        click(tile, Qt::LeftButton);
        const Outcome clicked = outcome(item);
        EXPECT_FALSE(popouts.hasKeyboard());
        popouts.close();
        click(tile, Qt::RightButton);
        const QStringList menuByPointer = closeMenu();
        EXPECT_FALSE(menuByPointer.isEmpty());

        // By a screen reader, on a fresh bar.
        show(QList<DockItem> {item}, {}, QSize(1400, 240));
        tile = tileOf(item);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(tile);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Button);
        const QString name = face->text(QAccessible::Name);
        const QStringList parts = name.split(QStringLiteral(", "));
        EXPECT_EQ(parts.first(), title(kind)) << name.toStdString();
        EXPECT_EQ(QSet<QString>(parts.begin(), parts.end()).size(), parts.size()) << name.toStdString();
        if (says.contains(kind)) {
            EXPECT_TRUE(name.contains(says[kind])) << name.toStdString();
        }

        QAccessibleActionInterface* actions = actionsOf(tile);
        ASSERT_NE(actions, nullptr);
        const QStringList names = actions->actionNames();
        EXPECT_TRUE(names.contains(QAccessibleActionInterface::showMenuAction()));
        EXPECT_EQ(names.contains(QAccessibleActionInterface::pressAction()), clickable)
            << names.join(QStringLiteral(", ")).toStdString();
        if (clickable)
            actions->doAction(QAccessibleActionInterface::pressAction());
        const Outcome pressed = outcome(item);
        // (The calendar's click in this bar lands on its access prompt, which a press does not.)
        if (kind != WidgetKind::calendar) {
            EXPECT_EQ(pressed, clicked);
        }
        if (starts.contains(kind)) {
            EXPECT_TRUE(pressed.running);
        }
        EXPECT_EQ(popouts.hasKeyboard(), pressed.popout) << "a popout opened by Press takes the keyboard";
        popouts.close();

        actions->doAction(QAccessibleActionInterface::showMenuAction());
        EXPECT_EQ(closeMenu(), menuByPointer);
    }
}

// The icon tiles (an application, a folder, the Trash) press as a click and show their entry's menu.
TEST_F(TileActionsTest, IconTilesPressAndShowTheirMenu)
{
    QDir(dir.path()).mkdir(QStringLiteral("Docs"));
    const DockItem app = appItem(QStringLiteral("/usr/share/applications/a.desktop"));
    const DockItem folder = makeItem(
        DockItem::Kind::folder(QUrl::fromLocalFile(dir.filePath(QStringLiteral("Docs"))).toString()));
    DockSettings settings;
    settings.showsTrash = true;
    show(QList<DockItem> {app, folder}, settings);
    const QString trashID = DockEntry::trash().id();

    const struct {
        const char* what;
        QString id;
        std::function<bool()> pressed;
    } cases[] = {
        {"app", idOf(app), [&] { return workspace.openedApplications == QStringList {app.kind.url}; }},
        {"folder", idOf(folder), [&] { return model->openStackID() == folder.id; }},
        {"trash", trashID,
            [&] {
                return !workspace.openedURLs.isEmpty()
                    && workspace.openedURLs.last() == QUrl::fromLocalFile(trash.location()).toString();
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* tile = tileOf(c.id);
        ASSERT_NE(tile, nullptr);
        click(tile, Qt::RightButton);
        const QStringList menuByPointer = closeMenu();
        EXPECT_FALSE(menuByPointer.isEmpty());

        QAccessibleActionInterface* actions = actionsOf(tile);
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames(),
            (QStringList {
                QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction()}));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        EXPECT_EQ(closeMenu(), menuByPointer);
        actions->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_TRUE(c.pressed());
    }
}

// A collapsed widget takes no clicks and has no menu: a screen reader finds no action on it.
TEST_F(TileActionsTest, ACollapsedWidgetOffersNoAction)
{
    const DockItem battery = widgetItem(WidgetKind::battery);
    show(QList<DockItem> {battery});
    model->setCollapsed(true, battery.id);
    settle();
    QAccessibleActionInterface* actions = actionsOf(tileOf(battery));
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().isEmpty());
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(closeMenu().isEmpty());
}

// ---- The bar's order ----------------------------------------------------------------------------

class BarOrderTest : public BarAccessibilityTest, public ::testing::WithParamInterface<DockEdge> { };

// The entries as a screen reader meets them under the strip, by entry id.
QStringList readingOrder(DockView& view)
{
    QStringList ids;
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(view.strip());
    for (int i = 0; i < strip->childCount(); ++i) {
        QAccessibleInterface* child = strip->child(i);
        EXPECT_EQ(strip->indexOfChild(child), i);
        if (auto* entry = qobject_cast<EntryView*>(child->object()))
            ids << entry->entryID();
    }
    return ids;
}

// The tiles come in the order of the bar, left to right on a bottom Dock and top to bottom on a side
// Dock, also after the items move, come and go and the bar grows past its room.
TEST_P(BarOrderTest, TilesComeInTheBarsOrder)
{
    DockSettings settings;
    settings.edge = GetParam();
    settings.showsTrash = true;
    QList<DockItem> items {appItem(QStringLiteral("/usr/share/applications/a.desktop")),
        widgetItem(WidgetKind::clock), linkItem(QStringLiteral("https://example.org/")),
        widgetItem(WidgetKind::battery)};
    show(items, settings);
    const auto barOrder = [&] {
        QStringList ids;
        for (const DockEntry& entry : model->derived().entries)
            ids << entry.id();
        return ids;
    };
    // And on screen: each tile starts after the one before.
    const auto onScreen = [&] {
        QStringList ids = readingOrder(*view);
        for (qsizetype i = 1; i < ids.size(); ++i) {
            EXPECT_LT(along(settings.edge, view->slotRect(ids[i - 1]).center()),
                along(settings.edge, view->slotRect(ids[i]).center()));
        }
        return ids;
    };
    EXPECT_EQ(onScreen(), barOrder());

    // The first moves to the end; a new one comes in at the front.
    model->move(items[0].id, items[3].id);
    settle();
    model->insertBefore(DockItem::Kind::link(QStringLiteral("https://example.com/")), items[1].id, {});
    settle();
    EXPECT_EQ(onScreen(), barOrder());
}

INSTANTIATE_TEST_SUITE_P(Edges, BarOrderTest, ::testing::Values(DockEdge::bottom, DockEdge::left),
    [](const auto& info) { return rawName(info.param).toStdString(); });

TEST_F(BarAccessibilityTest, ScrollButtonsAreNamed)
{
    ScrollArrows arrows(DockEdge::bottom, [](int) {});
    QStringList names;
    for (QAbstractButton* button : arrows.findChildren<QAbstractButton*>())
        names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
    EXPECT_EQ(names, (QStringList {QStringLiteral("Scroll Back"), QStringLiteral("Scroll Forward")}));
}

} // namespace
} // namespace pelvane::testing
