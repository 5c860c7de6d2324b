#pragma once

#include "platform/ActivationPolicy.h"

#include <QPointer>

class QObject;

namespace pelvane {

// The activation policy on a Linux desktop, where an application has no icon of its own to show
// or hide: the windows that need the application in front are ordinary windows with their own
// task-bar entries, so the policy decides only whether the application takes the front. Under the
// regular policy, activating raises our frontmost window and gives it the keyboard; when no such
// window is on screen yet (the window is usually shown right after), the next one shown is
// activated instead. Under the accessory policy nothing is activated. Windows that never take
// the keyboard (the Dock's panels, tool windows, pop-ups) are never activated.
class QtActivationPolicy final : public ActivationPolicy {
public:
    QtActivationPolicy() = default;
    ~QtActivationPolicy() override;
    QtActivationPolicy(const QtActivationPolicy&) = delete;
    QtActivationPolicy& operator=(const QtActivationPolicy&) = delete;

    Policy policy() const { return m_policy; }
    // Whether the next window shown will be activated.
    bool activatesNextWindow() const { return m_pendingActivation; }

    void setPolicy(Policy policy) override;
    void activate() override;

private:
    class Watcher;
    friend class Watcher;

    void watch();
    void windowShown(QObject* window);

    Policy m_policy = Policy::accessory;
    bool m_pendingActivation = false;
    quint64 m_showCount = 0;
    QPointer<QObject> m_watcher;
};

} // namespace pelvane
