/*
 * Raises and activates the window shown last, or, when none qualifies yet, the next one shown. An
 * event filter on the application numbers windows as they are shown; activate() picks the highest
 * number or leaves a request pending for windowShown(). The filter goes in with the first
 * setPolicy() or activate() call made once the application object exists, so windows shown earlier
 * carry no number.
 */
#include "platform/linux/QtActivationPolicy.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace pelvane {

namespace {

// Where the policy notes the order in which windows were shown, to find the frontmost one.
constexpr char shownOrderProperty[] = "pelvane.shownOrder";

bool takesTheFront(const QWindow* window)
{
    const Qt::WindowType type = window->type();
    return window->isTopLevel() && (type == Qt::Window || type == Qt::Dialog)
        && !window->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

void bringToFront(QWindow* window)
{
    window->raise();
    window->requestActivate();
}

} // namespace

// Sees every window of the application being shown.
class QtActivationPolicy::Watcher final : public QObject {
public:
    Watcher(QtActivationPolicy& owner, QObject* parent)
        : QObject(parent)
        , m_owner(owner)
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWindowType())
            m_owner.windowShown(watched);
        return false;
    }

private:
    QtActivationPolicy& m_owner;
};

QtActivationPolicy::~QtActivationPolicy()
{
    // The watcher keeps a reference to this policy, so it must not outlive it; deleting it also
    // removes the event filter.
    delete m_watcher.data();
}

void QtActivationPolicy::setPolicy(Policy policy)
{
    watch();
    m_policy = policy;
    if (policy == Policy::accessory)
        m_pendingActivation = false;
}

void QtActivationPolicy::activate()
{
    watch();
    if (m_policy == Policy::accessory)
        return;
    QWindow* front = nullptr;
    quint64 frontOrder = 0;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible() || !takesTheFront(window))
            continue;
        const quint64 order = window->property(shownOrderProperty).toULongLong();
        // An unnumbered window reads as 0, so with orders 0, 3 and 2 the second wins; among equals
        // the later in the list does.
        if (!front || order >= frontOrder) {
            front = window;
            frontOrder = order;
        }
    }
    m_pendingActivation = front == nullptr;
    if (front)
        bringToFront(front);
}

void QtActivationPolicy::watch()
{
    if (m_watcher || !QGuiApplication::instance())
        return;
    auto* watcher = new Watcher(*this, QGuiApplication::instance());
    QGuiApplication::instance()->installEventFilter(watcher);
    m_watcher = watcher;
}

void QtActivationPolicy::windowShown(QObject* object)
{
    auto* window = static_cast<QWindow*>(object);
    if (!takesTheFront(window))
        return;
    // Counting up before storing keeps numbers above the 0 of an unnumbered window; showing a
    // window again moves it to the front.
    window->setProperty(shownOrderProperty, ++m_showCount);
    if (!m_pendingActivation || m_policy == Policy::accessory)
        return;
    // Cleared before the call is queued, so a second window shown meanwhile does not take the
    // activation too.
    m_pendingActivation = false;
    // The show event comes before the window is on screen; activate it once it is.
    QMetaObject::invokeMethod(
        window, [window] { bringToFront(window); }, Qt::QueuedConnection);
}

} // namespace pelvane
