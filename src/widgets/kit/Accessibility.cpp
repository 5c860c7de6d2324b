#include "widgets/kit/Accessibility.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessibleWidget>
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

// Holds the function that gives a widget's shown text; it goes with the widget.
class TextSource final : public QObject {
public:
    TextSource(QWidget* widget, std::function<QString()> text)
        : QObject(widget)
        , text(std::move(text))
    {
        setObjectName(QString::fromLatin1(textSourceName));
    }

    std::function<QString()> text;
};

TextSource* textSource(const QWidget* widget)
{
    return widget->findChild<TextSource*>(QString::fromLatin1(textSourceName), Qt::FindDirectChildrenOnly);
}

// The interfaces made here, told apart from the ones Qt makes.
class Marked {
public:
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
            if (const TextSource* source = textSource(widget()); source && source->text)
                return source->text();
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

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

class SliderInterface final : public QAccessibleWidget, public QAccessibleValueInterface, public Marked {
public:
    SliderInterface(QAbstractSlider* slider, int scale)
        : QAccessibleWidget(slider, QAccessible::Slider)
        , m_scale(std::max(1, scale))
    { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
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

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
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
        if (part->isHidden() || part->isWindow())
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(part);
        const QAccessible::Role role = face ? face->role() : QAccessible::NoRole;
        if (role == QAccessible::StaticText || role == QAccessible::Label) {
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
    if (TextSource* source = textSource(widget)) {
        source->text = std::move(text);
        return;
    }
    new TextSource(widget, std::move(text));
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

QStringList shownTexts(QWidget* widget)
{
    QStringList texts;
    collect(widget, texts);
    return texts;
}

} // namespace pelvane::Accessibility
