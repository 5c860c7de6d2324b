#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace pelvane {

class EscapeKeyMonitor;

// Escape closes an open stack: pressed in another application (the global monitor, where the
// system reports such presses) or in one of ours, where the press is swallowed (an application
// event filter). Starting again replaces what was installed, so monitors never pile up.
class EscapeMonitor final : public QObject {
    Q_OBJECT
public:
    // `global` may be null (no such reports on this system): then only our own key presses count.
    explicit EscapeMonitor(EscapeKeyMonitor* global, QObject* parent = nullptr);
    ~EscapeMonitor() override;

    void start(std::function<void()> action);
    void stop();
    // How many monitors are installed now: 0, 1 (ours) or 2 (ours and the global one).
    int monitors() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();

    QPointer<EscapeKeyMonitor> m_global;
    std::function<void()> m_action;
    QMetaObject::Connection m_globalConnection;
    bool m_local = false;
};

} // namespace pelvane
