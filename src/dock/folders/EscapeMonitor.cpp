#include "dock/folders/EscapeMonitor.h"

#include "platform/EscapeKeyMonitor.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace pelvane {

EscapeMonitor::EscapeMonitor(EscapeKeyMonitor* global, QObject* parent)
    : QObject(parent)
    , m_global(global)
{ }

EscapeMonitor::~EscapeMonitor()
{
    stop();
}

void EscapeMonitor::start(std::function<void()> action)
{
    stop();
    m_action = std::move(action);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
        m_local = true;
    }
    if (m_global && m_global->start())
        m_globalConnection = connect(m_global, &EscapeKeyMonitor::escapePressed, this, &EscapeMonitor::run);
}

void EscapeMonitor::stop()
{
    if (m_local) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
        m_local = false;
    }
    if (m_globalConnection) {
        disconnect(m_globalConnection);
        m_globalConnection = {};
        if (m_global)
            m_global->stop();
    }
    m_action = nullptr;
}

int EscapeMonitor::monitors() const
{
    return int(m_local) + int(bool(m_globalConnection));
}

bool EscapeMonitor::eventFilter(QObject* watched, QEvent* event)
{
    // Only the press itself is swallowed, once, as it reaches the first object that would see it.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape)
        return false;
    if (event->type() == QEvent::KeyPress)
        run();
    return true;
}

void EscapeMonitor::run()
{
    // The action may stop this monitor (or delete it): it runs on a copy.
    if (const std::function<void()> action = m_action)
        action();
}

} // namespace pelvane
