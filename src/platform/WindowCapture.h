#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>

namespace pelvane {

// Pictures of an application's windows, for the window previews. Taken away from the main thread;
// the answer comes back on it.
class WindowCapture {
public:
    // One window as it was captured.
    struct Shot {
        QString title; // empty when it has none
        // As the window list reports it: origin at the top left of the screens, y downward, points.
        QRectF frame;
        // Sized by PreviewGeometry::captureSize; null when the window could not be captured now (it
        // is minimized, on another workspace, or of a kind that cannot be read).
        QImage image;
    };

    virtual ~WindowCapture() = default;

    // Whether pictures may be taken at all; without it nothing is captured.
    virtual bool isPermitted() const = 0;
    // Captures the ordinary windows of an application's processes (every one of them) wider than
    // the narrowest captured, one after another, and calls `done` on the main thread with their
    // shots in the window list's order. A newer request supersedes this one: then `done` is never
    // called.
    virtual void capture(const QList<qint32>& pids, std::function<void(QList<Shot>)> done) = 0;
};

} // namespace pelvane
