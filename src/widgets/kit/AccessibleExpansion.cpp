/*
 * Makes a marked button read as one that expands and collapses. setExpandable attaches a callback
 * to the button and installs the factory at the first call; the factory serves just the buttons
 * that carry a callback. The state is asked from the callback at each query and not stored here,
 * so the owner calls expansionChanged after opening or closing to let screen readers know.
 */
#include "widgets/kit/AccessibleExpansion.h"

#include "widgets/kit/AttachedFunction.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

namespace pelvane::Accessibility {

namespace {

constexpr const char* sourceName = "pelvaneAccessibleExpansion";

// Tells whether a button's content is open; it goes with the button.
using ExpansionSource = AttachedFunction<bool()>;

ExpansionSource* sourceOf(const QObject* object)
{
    return ExpansionSource::of(object, sourceName);
}

class ExpandableButton final : public QAccessibleWidget {
public:
    explicit ExpandableButton(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    { }

    QString text(QAccessible::Text t) const override
    {
        // QAccessibleWidget does not know a button's own text, so that text steps in when there is
        // no other name.
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = button()->text();
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        const ExpansionSource* source = sourceOf(button());
        // A missing source or an empty function reads as collapsed, so exactly one of the two
        // flags is set.
        const bool expanded = source && source->function && source->function();
        state.expanded = expanded;
        state.collapsed = !expanded;
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList {pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (!object || !qobject_cast<QAbstractButton*>(object) || !sourceOf(object))
        return nullptr;
    return new ExpandableButton(static_cast<QAbstractButton*>(object));
}

} // namespace

void setExpandable(QAbstractButton* button, std::function<bool()> isExpanded)
{
    static const bool installed = [] {
        QAccessible::installFactory(&interfaceFor);
        return true;
    }();
    (void)installed;
    // Read before attaching, since afterwards a source would be found either way. A later call
    // needs no new interface, because state() looks up the callback each time.
    const bool attachedBefore = sourceOf(button);
    ExpansionSource::attach(button, sourceName, std::move(isExpanded));
    if (attachedBefore)
        return;
    // An interface Qt made for the button before (any change it announced makes one) gives way.
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        face && !dynamic_cast<ExpandableButton*>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

void expansionChanged(QAbstractButton* button)
{
    // These flags name the parts of the state that changed, not their new values, so both are set
    // whether the button opened or closed.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace pelvane::Accessibility
