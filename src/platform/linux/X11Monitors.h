#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <optional>

namespace pelvane {

class X11EventStream;

// One monitor as RandR lists it: a whole output, or a part of one the user defined
// (`xrandr --setmonitor`).
struct RandrMonitor {
    // The monitor's name: the output's ("HDMI-1"), or the one the user gave it.
    QString name;
    // Where it lies, in the server's pixels (origin at the top-left of the desktop, y downward).
    QRect pixels;
    bool primary = false;

    friend bool operator==(const RandrMonitor&, const RandrMonitor&) = default;
};

// The monitors as the X server has them now, read at every change RandR tells of. Qt's xcb platform
// (6.4) reads them again only when the desktop changes its size, and keeps to itself what it reads of
// a monitor that is no single connected output: a monitor moved within a desktop of the same size, or
// moved after xrandr resized the desktop, or a part of a split wide screen redefined, leaves Qt's
// screens where they were. This reads RandR's changes on a connection of its own and, after each
// burst of them, the monitors; nothing runs at rest. Only where the application runs on X11 and the
// server speaks RandR 1.5; main thread only.
class X11Monitors final : public QObject {
    Q_OBJECT
public:
    explicit X11Monitors(QObject* parent = nullptr);

    // The monitors, the server's order, as last read; none without RandR 1.5 (or X11), where Qt's
    // screens are all there is.
    const std::optional<QList<RandrMonitor>>& monitors() const { return m_monitors; }

signals:
    // The monitors read differ from those read before.
    void changed();

private:
    void read();

    X11EventStream* m_events = nullptr;
    std::optional<QList<RandrMonitor>> m_monitors;
};

} // namespace pelvane
