#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QObject>

#include <memory>

namespace pelvane {

// What the cost scripts read of the program's painting, asked for by the environment and otherwise
// not even made:
// - PELVANE_REPAINT_LOG=<file>: every repaint of a shown window, as "<milliseconds since start>
//   <x> <y> <width> <height>" lines in the window's coordinates after a "window <width> <height>"
//   line, so that a bare Qt window can repaint the same areas on the same schedule
//   (scripts/widget-cost, bench/tools/repaint_floor.cpp).
// - PELVANE_FIRST_PAINT=1: "first paint <nanoseconds of CLOCK_REALTIME>" on standard error when a
//   window is first painted (scripts/start-time).
class PaintProbe final : public QObject {
    Q_OBJECT
public:
    // Made only when the environment asks; none otherwise.
    static std::unique_ptr<PaintProbe> fromEnvironment();
    ~PaintProbe() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaintProbe() = default;

    std::unique_ptr<QFile> m_log;
    bool m_marksFirstPaint = false;
    QSize m_window;
    QElapsedTimer m_started;
};

} // namespace pelvane
