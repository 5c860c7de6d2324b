#pragma once

#include <QPointF>
#include <QRectF>

namespace pelvane {

// The one place where the program turns Qt's global coordinates (origin at the top-left of the
// virtual desktop, y downward) into screen coordinates (origin at the bottom-left of the primary
// screen, y upward), in which the Dock's rules, the pointer and every frame handed between its parts
// are written, and back. It also turns screen coordinates into the content coordinates of a window
// (origin at the top-left of its content, y downward) and back.
//
// All values are in device-independent pixels (points). A point maps by the same formula as a
// rectangle's corner, so a pixel row at Qt's y = Y becomes the line y = B - Y, where B is the Qt y of
// the primary screen's bottom edge.
class ScreenCoordinates {
public:
    // `primaryScreen`: the primary screen's geometry in Qt's global coordinates.
    explicit ScreenCoordinates(const QRectF& primaryScreen)
        : m_primary(primaryScreen)
    { }

    // The conversion for the application's primary screen now; without any screen, Qt's origin
    // becomes the screen origin with the y axis turned over.
    static ScreenCoordinates ofPrimaryScreen();

    QPointF toScreen(const QPointF& qt) const;
    QRectF toScreen(const QRectF& qt) const;
    QPointF fromScreen(const QPointF& screen) const;
    QRectF fromScreen(const QRectF& screen) const;

    // A rectangle given in the content coordinates of a window whose frame, in screen coordinates, is
    // `windowFrame`, as screen coordinates; and the way back.
    static QRectF contentToScreen(const QRectF& content, const QRectF& windowFrame);
    static QRectF screenToContent(const QRectF& screen, const QRectF& windowFrame);
    static QPointF screenToContent(const QPointF& screen, const QRectF& windowFrame);

private:
    // Qt's y of the primary screen's bottom edge: y = 0 in screen coordinates.
    qreal baseline() const { return m_primary.y() + m_primary.height(); }

    QRectF m_primary;
};

} // namespace pelvane
