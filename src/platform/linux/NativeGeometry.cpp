#include "platform/linux/NativeGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace pelvane {

namespace {

const QScreen* screenAtNative(const QPointF& native)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRectF logical = screen->geometry();
        const QRectF device(logical.topLeft(), logical.size() * screen->devicePixelRatio());
        if (device.contains(native))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

const QScreen* screenAtLogical(const QPointF& logical)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (QRectF(screen->geometry()).contains(logical))
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

// The screen that holds most of a rectangle, else the one that holds its top-left corner. A rectangle
// along a screen's edge that reaches a little beyond it (where no screen is, or into the gap Qt leaves
// between scaled screens) is still converted by that screen's rule.
const QScreen* screenOfLogical(const QRectF& logical)
{
    const QScreen* best = nullptr;
    qreal bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRectF common = QRectF(screen->geometry()).intersected(logical);
        const qreal area = common.width() * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : screenAtLogical(logical.topLeft());
}

QPointF nativeFromLogicalOn(const QScreen* screen, const QPointF& logical)
{
    if (!screen)
        return logical;
    const QPointF origin = screen->geometry().topLeft();
    return origin + (logical - origin) * screen->devicePixelRatio();
}

} // namespace

QRect nativeGeometry(const QScreen& screen)
{
    const QRect logical = screen.geometry();
    return QRect(logical.topLeft(), (QSizeF(logical.size()) * screen.devicePixelRatio()).toSize());
}

QPointF logicalFromNative(const QPointF& native)
{
    const QScreen* screen = screenAtNative(native);
    if (!screen)
        return native;
    const QPointF origin = screen->geometry().topLeft();
    return origin + (native - origin) / screen->devicePixelRatio();
}

QRectF logicalFromNative(const QRectF& native)
{
    const QScreen* screen = screenAtNative(native.topLeft());
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return {logicalFromNative(native.topLeft()), native.size() / ratio};
}

QPointF nativeFromLogical(const QPointF& logical)
{
    return nativeFromLogicalOn(screenAtLogical(logical), logical);
}

QRectF nativeFromLogical(const QRectF& logical)
{
    const QScreen* screen = screenOfLogical(logical);
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return {nativeFromLogicalOn(screen, logical.topLeft()), logical.size() * ratio};
}

std::optional<QRect> nativePixelsWithin(const QRectF& logical)
{
    // The pixels whose positions lie in the closed ranges: a pointer on any of them reads as a
    // position inside the area, and on none beside them. The tolerance absorbs the rounding of the
    // conversions.
    constexpr double tolerance = 1e-6;
    const QRectF native = nativeFromLogical(logical);
    const int left = int(std::ceil(native.left() - tolerance));
    const int right = int(std::floor(native.right() + tolerance));
    const int top = int(std::ceil(native.top() - tolerance));
    const int bottom = int(std::floor(native.bottom() + tolerance));
    if (right < left || bottom < top)
        return std::nullopt;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace pelvane
