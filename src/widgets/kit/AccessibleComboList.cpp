/*
 * Gives screen readers a reading of combo boxes and their lists that follows whether the popup is
 * open. A factory installed in QAccessible answers for combo boxes that cannot be typed in and for
 * a view that is a combo box's list, and declines other objects so that another factory can
 * answer. The list makes an interface for a row when it is first asked for, registers it and keeps
 * its id until the list's interface is destroyed. Entries hold just the view and a row number and
 * look up the combo box at each call, so texts and selection are not stored here.
 */
#include "widgets/kit/AccessibleComboList.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QPointer>

namespace pelvane::Accessibility {

namespace {

// The combo box a list belongs to: its popup's owner.
QComboBox* comboOf(const QAbstractItemView* view)
{
    // The view sits inside the popup's container rather than directly under the combo box, so the
    // climb goes on to the first combo box above it. That one decides: a view inside it that is
    // not its list gives null.
    for (QWidget* up = view->parentWidget(); up; up = up->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(up))
            return combo->view() == view ? combo : nullptr;
    }
    return nullptr;
}

// One entry of the list; it has no object of its own and lives as long as the list's interface.
class EntryInterface final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    EntryInterface(QAbstractItemView* view, int row)
        : m_view(view)
        , m_row(row)
    { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // QAccessible reaches the action methods through this cast; null tells it that another
        // kind of interface is not supported.
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The view is tested first because comboOf dereferences it. The row is compared with the
    // present count: once a list shrinks to 3 entries, the entry of row 3 is invalid until the
    // list grows again.
    bool isValid() const override { return m_view && combo() && m_row < combo()->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }

    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? combo()->itemText(m_row) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid() || !m_view->isVisible())
            return {};
        // visualRect answers in the viewport's coordinates, so the viewport and not the view maps
        // the corner to the screen.
        const QRect entry = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(entry.topLeft()), entry.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // Selected follows the combo box's choice, while focused follows the view's current row.
        // With row 1 chosen and the keyboard moved to row 3 of the open list, row 1 is selected
        // and row 3 focused.
        const bool current = m_row == combo()->currentIndex();
        const bool open = m_view->isVisible();
        state.selectable = true;
        state.selected = current;
        state.focusable = true;
        state.focused = open && m_view->hasFocus() && m_view->currentIndex() == index();
        state.disabled = !(combo()->model()->flags(index()) & Qt::ItemIsEnabled);
        state.invisible = !open;
        state.offscreen = !open;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        // state() reads the model's flags again, so an entry disabled since it was last read
        // ignores the press.
        if (action != pressAction() || !isValid() || state().disabled)
            return;
        QComboBox* box = combo();
        box->setCurrentIndex(m_row);
        box->hidePopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int row() const { return m_row; }
    const QAbstractItemView* view() const { return m_view; }

private:
    QComboBox* combo() const { return comboOf(m_view); }
    QModelIndex index() const
    {
        // Callers check isValid() first, since the box may be null. The column and root come from
        // the box, so the index also fits a box that shows another column or a branch of a tree.
        QComboBox* box = combo();
        return box->model()->index(m_row, box->modelColumn(), box->rootModelIndex());
    }

    QPointer<QAbstractItemView> m_view;
    int m_row;
};

class ComboListInterface final : public QAccessibleWidget {
public:
    explicit ComboListInterface(QAbstractItemView* view)
        : QAccessibleWidget(view, QAccessible::List)
    { }

    ~ComboListInterface() override
    {
        // Registered interfaces belong to QAccessible, so they are deleted by id, which also takes
        // them out of its cache.
        for (const QAccessible::Id id : std::as_const(m_entries))
            QAccessible::deleteAccessibleInterface(id);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // A closed list is out of sight, though Qt's reading of a popup's inside does not say so.
        if (!view()->isVisible()) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    int childCount() const override
    {
        // The count is the combo box's and falls to 0 if this view has stopped being its list.
        const QComboBox* box = comboOf(view());
        return box ? box->count() : 0;
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // A row keeps one interface, so repeated calls give the same one. Entries stay in the
        // table when the list shrinks; the range test above keeps them from being handed out.
        if (const auto found = m_entries.constFind(index); found != m_entries.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* entry = new EntryInterface(view(), index);
        m_entries.insert(index, QAccessible::registerAccessibleInterface(entry));
        return entry;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The cast turns null or a foreign interface into null, and comparing views keeps an entry
        // of another list from passing as a row of this one.
        const auto* entry = dynamic_cast<const EntryInterface*>(child);
        return entry && entry->view() == view() ? entry->row() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(object()); }

    // Row to interface id, mutable because the const child() fills it.
    mutable QHash<int, QAccessible::Id> m_entries;
};

// A combo box that cannot be typed in. Qt's own reading on Linux gives its current entry as its name,
// leaving a screen reader to find the label; this one is called by its accessible name (the row's
// label, "Language") and gives the entry as its value.
class ComboBoxInterface final : public QAccessibleWidget {
public:
    explicit ComboBoxInterface(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    { }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            // Without an accessible name the current entry serves as both name and value.
            return box()->accessibleName().isEmpty() ? box()->currentText() : box()->accessibleName();
        case QAccessible::Value:
            return box()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        // The list is a child even while closed; its own state tells whether it can be seen.
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }
    void doAction(const QString& name) override
    {
        if (name == showMenuAction() || name == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    // Null makes QAccessible try its other factories, so an editable box keeps its usual reading,
    // though its list still gets the interface below.
    if (auto* box = qobject_cast<QComboBox*>(object))
        return box->isEditable() ? nullptr : new ComboBoxInterface(box);
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (!view || !comboOf(view))
        return nullptr;
    return new ComboListInterface(view);
}

} // namespace

void installComboLists()
{
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        return true;
    }();
    (void)installed;
}

} // namespace pelvane::Accessibility
