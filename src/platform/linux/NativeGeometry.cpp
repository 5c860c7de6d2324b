#include "platform/linux/NativeGeometry.h"

#include <QGuiApplication>
#include <QScreen>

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

} // namespace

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
    const QScreen* screen = screenAtLogical(logical);
    if (!screen)
        return logical;
    const QPointF origin = screen->geometry().topLeft();
    return origin + (logical - origin) * screen->devicePixelRatio();
}

QRectF nativeFromLogical(const QRectF& logical)
{
    const QScreen* screen = screenAtLogical(logical.topLeft());
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return {nativeFromLogical(logical.topLeft()), logical.size() * ratio};
}

} // namespace pelvane
