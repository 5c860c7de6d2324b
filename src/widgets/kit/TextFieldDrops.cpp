#include "widgets/kit/TextFieldDrops.h"

#include "widgets/kit/DockDrag.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QWidget>

namespace pelvane {

namespace {

constexpr char guardedProperty[] = "pelvaneTextFieldDrops";

} // namespace

TextFieldDrops::TextFieldDrops(QWidget* field)
    : QObject(field)
{
    field->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(field))
        area->viewport()->installEventFilter(this);
}

void TextFieldDrops::guard(QWidget* field)
{
    if (field->property(guardedProperty).toBool())
        return;
    field->setProperty(guardedProperty, true);
    new TextFieldDrops(field);
}

QWidget* TextFieldDrops::fieldAt(const QWidget* view, QPoint pos)
{
    for (QWidget* under = view->childAt(pos); under && under != view; under = under->parentWidget()) {
        if (under->property(guardedProperty).toBool())
            return under;
    }
    return nullptr;
}

bool TextFieldDrops::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!DockDrag::isOwn(drop->mimeData()))
            return false;
        // Turned away as it enters, the drag goes on to the views around that take drops; Qt then
        // sends its moves and its drop to the one that took it, never here.
        drop->ignore();
        return true;
    }
    default:
        return false;
    }
    Q_UNUSED(watched);
}

} // namespace pelvane
