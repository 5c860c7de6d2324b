#include "widgets/kit/FocusRing.h"

#include "widgets/kit/SystemColors.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pelvane {

namespace {

constexpr const char* ringProperty = "pelvaneFocusRing";

// Presses a button on Return and Enter.
class ReturnPress final : public QObject {
public:
    explicit ReturnPress(QAbstractButton* button)
        : QObject(button)
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

// Waits for a control made without a parent to be placed, then gives it its ring.
class ParentWaiter final : public QObject {
public:
    ParentWaiter(QWidget* control, qreal radius)
        : QObject(control)
        , m_radius(radius)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::ParentChange && control->parentWidget()) {
            control->removeEventFilter(this);
            FocusRing::watch(control, m_radius);
            deleteLater();
        }
        return false;
    }

private:
    qreal m_radius;
};

} // namespace

FocusRing::FocusRing(QWidget* control, qreal radius)
    : QWidget(control->parentWidget())
    , m_control(control)
    , m_radius(radius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, &QObject::deleteLater);
    control->setProperty(ringProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

FocusRing* FocusRing::watch(QWidget* control, qreal radius)
{
    if (FocusRing* ring = of(control))
        return ring;
    control->setFocusPolicy(Qt::TabFocus);
    if (control->parentWidget())
        return new FocusRing(control, radius);
    // A control without a parent yet gets its ring when it is placed.
    new ParentWaiter(control, radius);
    return nullptr;
}

void FocusRing::pressOnReturn(QAbstractButton* button)
{
    new ReturnPress(button);
}

FocusRing* FocusRing::of(const QWidget* control)
{
    return qobject_cast<FocusRing*>(control->property(ringProperty).value<QObject*>());
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        follow();
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
        hide();
        break;
    case QEvent::ParentChange:
        setParent(m_control->parentWidget());
        follow();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::follow()
{
    if (!m_control || !m_control->hasFocus() || !m_control->isVisible() || !parentWidget()) {
        hide();
        return;
    }
    const int margin = int(std::ceil(ringWidth));
    // The ring lies over the nearest ancestor with room for all of it (a switch fills its row's
    // height), but never beyond the view it scrolls in.
    QWidget* host = m_control->parentWidget();
    QRect ring = m_control->geometry().adjusted(-margin, -margin, margin, margin);
    while (!host->rect().contains(ring) && host->parentWidget() && !host->isWindow()
        && host->objectName() != QLatin1String("qt_scrollarea_viewport")) {
        ring.translate(host->pos());
        host = host->parentWidget();
    }
    if (host != parentWidget())
        setParent(host);
    setGeometry(ring);
    raise();
    show();
    update();
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal margin = std::ceil(ringWidth);
    const QRectF shape = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    const qreal radius = m_radius < 0 ? std::min(shape.width(), shape.height()) / 2 : m_radius;
    // The ring's middle line runs half its width outside the shape.
    const qreal out = ringWidth / 2;
    QPainterPath path;
    path.addRoundedRect(shape.adjusted(-out, -out, out, out), radius + out, radius + out);
    painter.setPen(QPen(SystemColors::withOpacity(SystemColors::brand(), ringOpacity), ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace pelvane
