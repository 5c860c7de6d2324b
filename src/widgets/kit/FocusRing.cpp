/*
 * Draws the focus ring as a widget of its own that tracks its control through event filters. A
 * dynamic property ties a control to its ring, so asking again finds the same one; a control with
 * no parent gets a waiter that asks again once it is placed. Focus, move, resize, show and parent
 * events lead to follow(), which chooses the host widget, places the ring and renews the filters
 * on the widgets in between. paintEvent() works the control's shape back out of the ring's own
 * rectangle, so both must use the same margin.
 */
#include "widgets/kit/FocusRing.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace pelvane {

namespace {

constexpr const char* ringProperty = "pelvaneFocusRing";

// The brand red (254, 51, 18) darkened for light mode and lightened for dark mode.
constexpr QColor darkBrand(130, 25, 8);
constexpr QColor lightBrand(255, 170, 150);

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
        // Enter on the number pad carries KeypadModifier, so that one is masked out; with Shift,
        // Ctrl or another modifier the key goes on to the button.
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
        // Qt sends ParentChange after the change, so parentWidget() is already the new parent; a
        // change to no parent keeps the waiter waiting.
        if (event->type() == QEvent::ParentChange && control->parentWidget()) {
            control->removeEventFilter(this);
            FocusRing::surround(control, m_radius);
            // Deferred, because this object's own filter is still running.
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
    // The ring is a child of the host, not of the control, so the control's end would not delete
    // it by itself.
    connect(control, &QObject::destroyed, this, &QObject::deleteLater);
    control->setProperty(ringProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

FocusRing::Tones FocusRing::tones(SystemColors::Appearance appearance)
{
    if (appearance == SystemColors::Appearance::dark)
        return {Qt::black, lightBrand};
    return {Qt::white, darkBrand};
}

FocusRing* FocusRing::watch(QWidget* control, qreal radius)
{
    control->setFocusPolicy(Qt::TabFocus);
    return surround(control, radius);
}

FocusRing* FocusRing::surround(QWidget* control, qreal radius)
{
    // An existing ring keeps its first radius; the one passed here is then ignored.
    if (FocusRing* ring = of(control))
        return ring;
    if (control->parentWidget())
        return new FocusRing(control, radius);
    // A control without a parent yet gets its ring when it is placed.
    new ParentWaiter(control, radius);
    return nullptr;
}

void FocusRing::pressOnReturn(QAbstractButton* button)
{
    // The button owns the filter. A second call adds another, but one key press still clicks once,
    // since the first filter to take it ends its handling.
    new ReturnPress(button);
}

FocusRing* FocusRing::of(const QWidget* control)
{
    return qobject_cast<FocusRing*>(control->property(ringProperty).value<QObject*>());
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_control) {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize)
            && m_ancestors.contains(watched))
            follow();
        return false;
    }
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
        // setParent() hides the ring, so follow() must come after it to show it again.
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
    // A 40 × 20 control at (10, 5) with margin 3 gives a 46 × 26 ring at (7, 2). A host 26 high
    // has no room for it; if that host sits at (0, 100), the ring becomes (7, 102) in the next one
    // up.
    QRect ring = m_control->geometry().adjusted(-margin, -margin, margin, margin);
    while (!host->rect().contains(ring) && host->parentWidget() && !host->isWindow()
        && host->objectName() != QLatin1String("qt_scrollarea_viewport")) {
        ring.translate(host->pos());
        host = host->parentWidget();
    }
    if (host != parentWidget())
        setParent(host);
    watchAncestors(host);
    setGeometry(ring);
    raise();
    show();
    update();
}

void FocusRing::watchAncestors(QWidget* host)
{
    QList<QPointer<QWidget>> between;
    // Stops short of the host, whose own moves carry the ring along as its child.
    for (QWidget* at = m_control->parentWidget(); at && at != host; at = at->parentWidget())
        between << at;
    if (between == m_ancestors)
        return;
    for (const QPointer<QWidget>& ancestor : std::as_const(m_ancestors)) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_ancestors = between;
    for (const QPointer<QWidget>& ancestor : std::as_const(m_ancestors))
        ancestor->installEventFilter(this);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal margin = std::ceil(ringWidth);
    // Takes off the margin follow() added: a 46 × 26 ring gives back the 40 × 20 shape, whose
    // capsule radius is 10.
    const QRectF shape = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    const qreal radius = m_radius < 0 ? std::min(shape.width(), shape.height()) / 2 : m_radius;
    // The shape grown by `out` on every side, its corners rounded alike.
    const auto grown = [&](qreal out) {
        QPainterPath path;
        path.addRoundedRect(shape.adjusted(-out, -out, out, out), radius + out, radius + out);
        return path;
    };
    // The band between two of those (a path's own fill rule leaves the inside of the inner one out).
    const auto band = [&](qreal from, qreal to) {
        QPainterPath path = grown(to);
        path.addPath(grown(from));
        return path;
    };
    const Tones ring = tones();
    painter.fillPath(band(innerWidth, ringWidth), ring.outer);
    painter.fillPath(band(0, innerWidth), ring.inner);
}

} // namespace pelvane
