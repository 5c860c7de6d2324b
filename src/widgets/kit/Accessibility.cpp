/*
 * Tells screen readers what composed or self-drawn widgets are, through accessible interfaces
 * picked by marks on the widget. A setter stores its mark as a dynamic property, some with a
 * holder object that goes with the widget, and mark() installs the factory and drops a face Qt had
 * made earlier. Qt then asks interfaceFor(), which looks at the marks in a fixed order and makes
 * the fitting interface. Names, areas and child orders are worked out at the time of the call, so
 * they follow what is shown. shownTexts() gathers the text parts inside a widget for those named
 * by their content.
 */
#include "widgets/kit/Accessibility.h"

#include "widgets/kit/AttachedFunction.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace pelvane::Accessibility {

namespace {

constexpr const char* roleProperty = "pelvaneAccessibleRole";
constexpr const char* contentRoleProperty = "pelvaneAccessibleContentRole";
constexpr const char* pictureProperty = "pelvaneAccessiblePicture";
constexpr const char* scaleProperty = "pelvaneAccessibleValueScale";
constexpr const char* textSourceName = "pelvaneAccessibleText";

// Gives a widget's shown text; it goes with the widget.
using TextSource = AttachedFunction<QString()>;

TextSource* textSource(const QWidget* widget)
{
    return TextSource::of(widget, textSourceName);
}

// The interfaces made here, told apart from the ones Qt makes.
class Marked {
public:
    // mark() looks for this base to decide whether a face is kept: an interface class without it
    // would be dropped there like one of Qt's.
    virtual ~Marked() = default;
};

class ButtonInterface final : public QAccessibleWidget, public Marked {
public:
    ButtonInterface(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role)
    { }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = button()->text();
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (button()->isCheckable()) {
            state.checkable = true;
            state.checked = button()->isChecked();
        }
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names {pressAction()};
        if (button()->isCheckable())
            names << toggleAction();
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        // Both do what a click does: a toggle that only flipped the button would store nothing.
        if (action == pressAction() || action == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }
};

class RoleInterface final : public QAccessibleWidget, public Marked {
public:
    using QAccessibleWidget::QAccessibleWidget;
};

class TextInterface final : public QAccessibleWidget, public Marked {
public:
    explicit TextInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            // The function is called at each query for the name, so the answer follows the widget.
            // An empty function would throw when called; Qt's own name for the widget serves
            // instead.
            if (const TextSource* source = textSource(widget()); source && source->function)
                return source->function();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }
};

class ContentInterface final : public QAccessibleWidget, public Marked {
public:
    ContentInterface(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    { }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name)
            return text;
        // The widget's own name comes first, then the shown texts: "Battery" with a label "80 %"
        // inside reads "Battery, 80 %". Without a name of its own the texts stand alone.
        QStringList parts;
        if (!text.isEmpty())
            parts << text;
        parts << shownTexts(widget());
        return parts.join(QStringLiteral(", "));
    }
};

class PictureInterface final : public QAccessibleWidget, public Marked {
public:
    explicit PictureInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Graphic)
    { }

    // The four ways to a child have to agree that there is none; the parts a picture is made of
    // would otherwise turn up by index or by position.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

class SliderInterface final : public QAccessibleWidget, public QAccessibleValueInterface, public Marked {
public:
    // `scale` is the number of slider positions in one unit: at 10, position 25 is told as 2.5. It
    // is kept at 1 or more because units() divides by it.
    SliderInterface(QAbstractSlider* slider, int scale)
        : QAccessibleWidget(slider, QAccessible::Slider)
        , m_scale(std::max(1, scale))
    { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The value interface is a second base at another address than the first, so the cast has
        // to come before the pointer turns into void*.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(currentValue().toDouble());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return units(slider()->value()); }
    void setCurrentValue(const QVariant& value) override
    {
        // Rounded, as a product may fall just short of a whole: 0.29 * 100 gives
        // 28.999999999999996, which a plain cast would cut to 28. The slider itself keeps the
        // position within its range.
        slider()->setValue(int(std::lround(value.toDouble() * m_scale)));
    }
    QVariant maximumValue() const override { return units(slider()->maximum()); }
    QVariant minimumValue() const override { return units(slider()->minimum()); }
    QVariant minimumStepSize() const override { return units(slider()->singleStep()); }

    QStringList actionNames() const override
    {
        return QStringList {increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == increaseAction())
            slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else if (action == decreaseAction())
            slider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QAbstractSlider* slider() const { return static_cast<QAbstractSlider*>(object()); }
    QVariant units(int position) const { return double(position) / m_scale; }

    int m_scale;
};

// ---- The bar's tiles and the order of children ----

constexpr const char* tileSourceName = "pelvaneAccessibleTile";
// Both names serve twice: as the object name of the holder and as the property mark() sets.
constexpr const char* orderSourceName = "pelvaneAccessibleOrder";

// Holds a value that goes with a widget, found by its object name.
template <typename Value> class Attached final : public QObject {
public:
    Attached(QWidget* widget, const char* name, Value value)
        : QObject(widget)
        , value(std::move(value))
    {
        setObjectName(QString::fromLatin1(name));
    }

    Value value;
};

template <typename Value> Attached<Value>* attached(const QWidget* widget, const char* name)
{
    // Found by name, then told apart by type: every holder is a plain QObject to Qt.
    QObject* found = widget->findChild<QObject*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    // The cast checks nothing at run time. It holds as long as a name goes with one Value type:
    // tileSourceName with TileActions, orderSourceName with the order function. A null result
    // stays null.
    return static_cast<Attached<Value>*>(found);
}

using TileSource = Attached<TileActions>;
using OrderSource = Attached<std::function<QList<QWidget*>()>>;

// The child widgets a screen reader sees, as Qt's own interfaces list them: no windows, menus or
// focus frames.
QList<QWidget*> accessibleChildren(const QWidget* widget)
{
    QList<QWidget*> children;
    for (QObject* child : widget->children()) {
        // Holders attached to the widget are children too, but not widgets, so they drop out here.
        // Hidden widgets stay in the list.
        auto* part = qobject_cast<QWidget*>(child);
        if (part && !part->isWindow() && !part->inherits("QMenu") && !part->inherits("QFocusFrame"))
            children << part;
    }
    return children;
}

class TileInterface final : public QAccessibleWidget, public Marked {
public:
    explicit TileInterface(QWidget* tile)
        : QAccessibleWidget(tile, QAccessible::Button)
    { }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name)
            return text;
        if (text.isEmpty()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget()))
                text = button->text();
        }
        if (!actions().namedByContent)
            return text;
        QStringList parts;
        if (!text.isEmpty())
            parts << text;
        // Each thing said once, also where a shown text repeats the title ("Alarm, Set a time").
        for (const QString& shown : shownTexts(widget()))
            parts << shown.split(QStringLiteral(", "));
        // The split above lets this compare single phrases: the title "Alarm" and the text "Alarm,
        // Set a time" give Alarm, Alarm and Set a time, of which the second Alarm goes.
        parts.removeDuplicates();
        return parts.join(QStringLiteral(", "));
    }

    QRect rect() const override
    {
        if (!actions().area || !widget()->isVisible())
            return QAccessibleWidget::rect();
        const QRect area = actions().area();
        return QRect(widget()->mapToGlobal(area.topLeft()), area.size());
    }

    QStringList actionNames() const override
    {
        if (!acts())
            return {};
        QStringList names;
        // Without canPress a tile that has a press function can be pressed at any time. The menu
        // is offered whenever the tile takes the pointer at all, and Qt's own actions are left
        // out.
        if (actions().press && (!actions().canPress || actions().canPress()))
            names << pressAction();
        return names << showMenuAction();
    }

    void doAction(const QString& action) override
    {
        // Checked against what is on offer now, as the caller may hold an older list. This also
        // ensures that press is set before it is called below.
        if (!actionNames().contains(action))
            return;
        if (action == pressAction()) {
            actions().press();
            return;
        }
        // The event a secondary click sends, at the middle of the part that takes the pointer; the
        // tile's own handler, or the first of its parents that takes it, opens the menu.
        const QRect area = actions().area ? actions().area() : widget()->rect();
        QContextMenuEvent event(
            QContextMenuEvent::Keyboard, area.center(), widget()->mapToGlobal(area.center()));
        QCoreApplication::sendEvent(widget(), &event);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const TileActions& actions() const
    {
        // Stands in for a tile without a holder; being static it outlives the call, so callers
        // need no null check.
        static const TileActions none;
        const TileSource* source = attached<TileActions>(widget(), tileSourceName);
        return source ? source->value : none;
    }

    bool acts() const
    {
        return widget()->isVisible() && widget()->isEnabled()
            && !widget()->testAttribute(Qt::WA_TransparentForMouseEvents);
    }
};

// A container whose children a screen reader meets in an order of its own.
class OrderedInterface final : public QAccessibleWidget, public Marked {
public:
    explicit OrderedInterface(QWidget* container)
        : QAccessibleWidget(container, QAccessible::Client)
    { }

    int childCount() const override { return int(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        // Counting, fetching and finding all go through children(), so an index from one fits the
        // others as long as nothing changed in between.
        const QList<QWidget*> all = children();
        if (index < 0 || index >= all.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(all.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> children() const
    {
        // Taking a widget out of `rest` admits real children only, and each once: for the children
        // A, B, C, D and an order of C, A, C, X the result is C, A, B, D. Children the order
        // leaves out follow in Qt's own order, so the reader still meets them.
        QList<QWidget*> rest = accessibleChildren(widget());
        QList<QWidget*> ordered;
        if (const OrderSource* source = attached<std::function<QList<QWidget*>()>>(widget(), orderSourceName);
            source && source->value) {
            for (QWidget* child : source->value()) {
                if (rest.removeOne(child))
                    ordered << child;
            }
        }
        return ordered + rest;
    }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The first fitting mark decides, so a role wins over the others, and the child order counts
    // last. A scale on something other than a slider is passed over and the later marks are tried.
    // Null at the end leaves the widget to the other factories and to Qt.
    if (const QVariant role = widget->property(roleProperty); role.isValid()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return new ButtonInterface(button, QAccessible::Role(role.toInt()));
        return new RoleInterface(widget, QAccessible::Role(role.toInt()));
    }
    if (widget->property(pictureProperty).isValid())
        return new PictureInterface(widget);
    if (const QVariant role = widget->property(contentRoleProperty); role.isValid())
        return new ContentInterface(widget, QAccessible::Role(role.toInt()));
    if (const QVariant scale = widget->property(scaleProperty); scale.isValid()) {
        if (auto* slider = qobject_cast<QAbstractSlider*>(widget))
            return new SliderInterface(slider, scale.toInt());
    }
    if (textSource(widget))
        return new TextInterface(widget);
    if (attached<TileActions>(widget, tileSourceName))
        return new TileInterface(widget);
    if (attached<std::function<QList<QWidget*>()>>(widget, orderSourceName))
        return new OrderedInterface(widget);
    return nullptr;
}

// Installed once, after the application's own factory, so that it is asked first.
void install()
{
    static bool installed = false;
    if (installed)
        return;
    QAccessible::installFactory(&interfaceFor);
    installed = true;
}

// Marks `widget` with `property` and drops an interface Qt made for it before it was marked (every
// change a widget announces, its name or checked state, makes one), so that it gets the right one.
void mark(QWidget* widget, const char* property, const QVariant& value)
{
    install();
    widget->setProperty(property, value);
    // The query makes a face if there is none, and by now the property is set for interfaceFor()
    // to see. A face made here is kept, with the role or scale it was built with; one of Qt's is
    // deleted, and the next query asks the factory again.
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        face && !dynamic_cast<Marked*>(face))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

void collect(QWidget* widget, QStringList& texts)
{
    for (QObject* child : widget->children()) {
        if (!child->isWidgetType())
            continue;
        auto* part = static_cast<QWidget*>(child);
        // isHidden() tells of parts that are hidden themselves, not of those merely waiting for a
        // parent to be shown, so texts are found before the widget is on screen.
        if (part->isHidden() || part->isWindow())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(part);
        const QAccessible::Role role = face ? face->role() : QAccessible::NoRole;
        // A text part ends the descent, and words already in the list are left out, so two labels
        // with the same text are read once. Other parts contribute the texts inside them, not
        // their own names.
        if (role == QAccessible::StaticText) {
            const QString text = face->text(QAccessible::Name).trimmed();
            if (!text.isEmpty() && !texts.contains(text))
                texts << text;
            continue;
        }
        collect(part, texts);
    }
}

} // namespace

void setRole(QWidget* button, QAccessible::Role role)
{
    mark(button, roleProperty, int(role));
}

void setShownText(QWidget* widget, std::function<QString()> text)
{
    TextSource::attach(widget, textSourceName, std::move(text));
    mark(widget, textSourceName, true);
}

void setNamedByContent(QWidget* widget, QAccessible::Role role)
{
    mark(widget, contentRoleProperty, int(role));
}

void setPicture(QWidget* widget)
{
    mark(widget, pictureProperty, true);
}

void setValueScale(QAbstractSlider* slider, int stepsPerUnit)
{
    mark(slider, scaleProperty, stepsPerUnit);
}

void setTile(QWidget* tile, TileActions actions)
{
    // The tile's interface looks the holder up on each call, so a new value is enough. A second
    // holder of the same name would make the lookup by name ambiguous.
    if (auto* source = attached<TileActions>(tile, tileSourceName)) {
        source->value = std::move(actions);
        return;
    }
    new TileSource(tile, tileSourceName, std::move(actions));
    mark(tile, tileSourceName, true);
}

void setChildOrder(QWidget* container, std::function<QList<QWidget*>()> order)
{
    if (auto* source = attached<std::function<QList<QWidget*>()>>(container, orderSourceName)) {
        source->value = std::move(order);
        return;
    }
    // Made before mark(), whose query already has interfaceFor() look for the holder.
    new OrderSource(container, orderSourceName, std::move(order));
    mark(container, orderSourceName, true);
}

QStringList shownTexts(QWidget* widget)
{
    QStringList texts;
    // Starts at the children, so the widget's own name is not among the texts.
    collect(widget, texts);
    return texts;
}

} // namespace pelvane::Accessibility
