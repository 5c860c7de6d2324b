#pragma once

#include <QObject>

namespace pelvane {

// Presses of Escape anywhere on the screen, also while another application has the keyboard,
// reported on the main thread while watching. No other key is looked at or kept.
class EscapeKeyMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching; false when the system gives no such reports (then nothing is reported).
    // Starting again while watching changes nothing.
    virtual bool start() = 0;
    // Stops watching; harmless when not watching.
    virtual void stop() = 0;
    virtual bool isWatching() const = 0;

signals:
    void escapePressed();
};

} // namespace pelvane
