// The bar as a screen reader sees it: every tile is named, an application or file by its title, a
// folder by its name, a widget by its kind and what it shows; the scroll buttons are named.

#include "core/RawNames.h"
#include "dock/DockViewFixture.h"
#include "dock/bar/ScrollArrows.h"
#include "widgets/host/WidgetHost.h"

#include <QAccessible>
#include <QDir>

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
    };
    for (const DockItem& item : items) {
        const WidgetKind kind = item.kind.widgetKind;
        SCOPED_TRACE(rawName(kind).toStdString());
        const QString name = nameOf(item);
        EXPECT_TRUE(name.startsWith(title(kind))) << name.toStdString();
        if (shows.contains(kind))
            EXPECT_TRUE(name.contains(shows[kind])) << name.toStdString();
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
