#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <optional>

namespace pelvane {

// An invisible strip at a screen edge that tells when the pointer comes onto it and goes off it,
// whatever moved the pointer (a mouse, a tablet, a warp, a remote desktop), and costs nothing while
// the pointer is elsewhere. It takes the clicks made on it. Main thread only.
class EdgeTrigger : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False where the system offers no such strip; then nothing is ever reported and the caller has
    // to look at the pointer itself.
    virtual bool isAvailable() const = 0;
    // Puts the strip over `area` (screen coordinates: origin at the bottom-left of the primary screen,
    // y upward, points; its edges belong to it), above other windows; none takes it away.
    virtual void setArea(const std::optional<QRectF>& area) = 0;
    // Puts the shown strip above windows that have come over it since.
    virtual void raise() = 0;

signals:
    // The pointer came onto the strip, or the strip appeared under it, at `position` (screen
    // coordinates). A receiver that hears of it late finds the pointer gone on from there.
    void entered(const QPointF& position);
    // The pointer went off the strip, or the strip went away from under it.
    void left();
};

} // namespace pelvane
