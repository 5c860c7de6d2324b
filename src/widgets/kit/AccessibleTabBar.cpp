/*
 * Reads a marked tab bar as a list of page tabs. setPageTabs puts a property on the bar, installs
 * the factory once and removes an interface of another type made earlier; the factory then answers
 * just for bars with that property. The bar's interface makes one for a tab when it is first asked
 * for, registers it and deletes it in its destructor. A tab holds the bar and an index and reads
 * everything else from the bar at each call, so it describes whatever tab now stands at that
 * index.
 */
#include "widgets/kit/AccessibleTabBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>
#include <QVariant>

namespace pelvane::Accessibility {

namespace {

constexpr const char* markProperty = "pelvaneAccessiblePageTabs";

// One tab of the bar; it has no object of its own and lives as long as the bar's interface.
class TabInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabInterface(QTabBar* bar, int index)
        : m_bar(bar)
        , m_index(index)
    { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The action methods are reached through this cast, so without it a tab would offer no
        // press.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The index is checked against the present count: with 2 tabs left, the interface of index 2
    // is invalid until a third is added.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }

    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_bar); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            // The name set for accessibility wins over the visible text. The '&' that marks a
            // shortcut letter is taken out, so "&General" is read as "General".
            QString text = m_bar->accessibleTabName(m_index);
            if (text.isEmpty())
                text = m_bar->tabText(m_index);
            return text.remove(QLatin1Char('&'));
        }
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // tabRect is in the bar's coordinates; only the corner needs mapping to the screen, the
        // size stays.
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // The current tab is selected wherever the keyboard is, but focused only while the bar
        // itself has it.
        const bool current = m_index == m_bar->currentIndex();
        state.selectable = true;
        state.selected = current;
        state.focusable = m_bar->focusPolicy() != Qt::NoFocus;
        state.focused = current && m_bar->hasFocus();
        // Either a disabled bar or a disabled tab makes the tab read as disabled.
        state.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        state.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        state.offscreen = state.invisible;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && isValid() && m_bar->isTabEnabled(m_index))
            m_bar->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return m_index; }
    const QTabBar* bar() const { return m_bar; }

private:
    // Turns null when the bar is destroyed, which isValid() and window() test before using it.
    QPointer<QTabBar> m_bar;
    int m_index;
};

class TabBarInterface final : public QAccessibleWidget {
public:
    explicit TabBarInterface(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    { }

    ~TabBarInterface() override
    {
        // QAccessible owns the registered tabs, so they are removed through their ids and not with
        // delete.
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        // The same index gives the same interface each time. Entries for removed tabs stay in the
        // table but are kept back by the range test above.
        if (const auto found = m_tabs.constFind(index); found != m_tabs.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* tab = new TabInterface(bar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Null and interfaces of other types fail the cast; a tab of another bar fails the
        // comparison and gives -1 too.
        const auto* tab = dynamic_cast<const TabInterface*>(child);
        return tab && tab->bar() == bar() ? tab->index() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint point = bar()->mapFromGlobal(QPoint(x, y));
        const int index = bar()->tabAt(point);
        return index >= 0 ? child(index) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        // An empty bar has the current index -1, which child() answers with null.
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(object()); }

    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    auto* bar = qobject_cast<QTabBar*>(object);
    // The presence of the property counts, not its value. Null leaves unmarked bars to other
    // factories.
    if (!bar || !bar->property(markProperty).isValid())
        return nullptr;
    return new TabBarInterface(bar);
}

} // namespace

void setPageTabs(QTabBar* bar)
{
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        return true;
    }();
    (void)installed;
    // The mark must be set before the query below: when the bar has no interface yet, that query
    // runs the factory, which declines an unmarked bar.
    bar->setProperty(markProperty, true);
    // An interface Qt made for the bar before (a tab added or chosen while a screen reader listens
    // makes one) gives way.
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
        face && !dynamic_cast<TabBarInterface*>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

} // namespace pelvane::Accessibility
