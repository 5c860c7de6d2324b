#include "widgets/kit/PaintedLayer.h"

#include <QChildEvent>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace pelvane {

void PaintedLayer::setOpacity(QWidget& view, qreal opacity)
{
    opacity = std::clamp(opacity, 0.0, 1.0);
    // Looks below 1 make a layer; 1 only looks for one. On a bare view, 1 therefore ends at the
    // null check with nothing created.
    PaintedLayer* layer = opacity < 1 ? make(view) : of(view);
    if (!layer || opacity == layer->m_opacity)
        return;
    layer->m_opacity = opacity;
    layer->update();
    // May delete the layer, so it has to stay the last use of the pointer.
    layer->dropWhenPlain();
}

void PaintedLayer::setCutOut(QWidget& view, std::optional<QRectF> bounds)
{
    PaintedLayer* layer = bounds ? make(view) : of(view);
    if (!layer || bounds == layer->m_cutOut)
        return;
    layer->m_cutOut = bounds;
    layer->update();
    layer->dropWhenPlain();
}

PaintedLayer* PaintedLayer::make(QWidget& view)
{
    if (PaintedLayer* layer = of(view))
        return layer;
    // The layer is a sibling of the view, so without a parent there is nowhere to put it.
    return view.parentWidget() ? new PaintedLayer(view) : nullptr;
}

void PaintedLayer::dropWhenPlain()
{
    if (m_opacity >= 1 && !m_cutOut)
        delete this;
}

qreal PaintedLayer::opacity(const QWidget& view)
{
    const PaintedLayer* layer = of(view);
    return layer ? layer->m_opacity : 1;
}

PaintedLayer* PaintedLayer::of(const QWidget& view)
{
    QWidget* parent = view.parentWidget();
    if (!parent)
        return nullptr;
    for (QObject* child : parent->children()) {
        auto* layer = qobject_cast<PaintedLayer*>(child);
        // Other views under the same parent may have layers too, hence the match on the view
        // itself.
        if (layer && layer->m_view == &view)
            return layer;
    }
    return nullptr;
}

PaintedLayer::PaintedLayer(QWidget& view)
    : QWidget(view.parentWidget())
    , m_view(&view)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    watch(view);
    // Gone with the view (a list deletes the rows it has faded out).
    connect(&view, &QObject::destroyed, this, [this] { delete this; });
    // A child added to a parent already on screen starts hidden, so this first call also shows the
    // layer.
    follow();
    // What the view drew on its own is covered from now on.
    view.update();
}

PaintedLayer::~PaintedLayer()
{
    // Already null when the view's destruction brought us here: a QPointer is cleared before
    // destroyed() is emitted.
    if (m_view) {
        unwatch(*m_view);
        // Straight again: the view draws itself where the layer drew it.
        m_view->update();
    }
}

void PaintedLayer::watch(QObject& object)
{
    // A filter sees just the events of the object it is installed on, so each descendant widget
    // needs its own.
    object.installEventFilter(this);
    for (QObject* child : object.children()) {
        if (child->isWidgetType())
            watch(*child);
    }
}

void PaintedLayer::unwatch(QObject& object)
{
    object.removeEventFilter(this);
    for (QObject* child : object.children()) {
        if (child->isWidgetType())
            unwatch(*child);
    }
}

void PaintedLayer::follow()
{
    if (!m_view)
        return;
    setGeometry(m_view->geometry());
    setVisible(!m_view->isHidden());
    // Just over the view: under whatever lay over it before.
    const QObjectList siblings = parentWidget()->children();
    // The order of children is the stacking order, bottom first. With view, A, layer, B the search
    // stops at A and the layer goes under A.
    const qsizetype at = siblings.indexOf(m_view.data());
    QWidget* above = nullptr;
    for (qsizetype i = at + 1; i < siblings.size() && !above; ++i) {
        if (siblings[i] != this && siblings[i]->isWidgetType())
            above = static_cast<QWidget*>(siblings[i]);
    }
    if (above)
        stackUnder(above);
    else
        raise();
}

bool PaintedLayer::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // True ends the event here; while m_drawing is set, render() gets it through to the widget.
    case QEvent::Paint:
        // On the window the view shows only through the layer.
        return !m_drawing;
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watch(*child);
        break;
    }
    case QEvent::ChildRemoved:
        // A child moved elsewhere would otherwise stay unable to paint, with no layer drawing it.
        unwatch(*static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
        // Descendants send these events as well, but only the view's own change where the layer
        // belongs.
        if (watched == m_view)
            follow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PaintedLayer::paintEvent(QPaintEvent* event)
{
    if (!m_view || m_opacity <= 0)
        return;
    // The layer lies on the view exactly: the part to draw anew is the same in both.
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels: a 100 × 40 view at ratio 2 needs 200 × 80.
    QPixmap picture(m_view->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    m_drawing = true;
    m_view->render(&picture, QPoint(), event->region(), QWidget::DrawChildren);
    m_drawing = false;
    if (m_cutOut) {
        QPainter cut(&picture);
        cut.setRenderHint(QPainter::Antialiasing);
        // Erases by the brush's alpha, so the black itself never shows.
        cut.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        cut.setPen(Qt::NoPen);
        cut.setBrush(Qt::black);
        cut.drawEllipse(*m_cutOut);
    }
    QPainter painter(this);
    // Applied once to the finished picture, so overlapping children do not show through each
    // other.
    painter.setOpacity(m_opacity);
    painter.drawPixmap(0, 0, picture);
}

} // namespace pelvane
