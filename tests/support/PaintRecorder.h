/*
 * Sums up, as an event filter on one widget, the regions of its paint events and their number,
 * both public so a test can read or reset them.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace pelvane {

// Records what each repaint of a view draws anew.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(QWidget& view) { view.installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        // Passes the event on, so the view still paints.
        return false;
    }
};

} // namespace pelvane
