/*
 * Flips y about one line, the primary screen's bottom edge or a window frame's top edge, and
 * shifts x by the left edge. The flip is its own inverse, so both directions share one y formula
 * and differ only in the sign of the x shift.
 */
#include "platform/ScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>

namespace pelvane {

ScreenCoordinates ScreenCoordinates::ofPrimaryScreen()
{
    // The cast gives null without a QGuiApplication, so primaryScreen() is not asked before one
    // exists.
    const auto* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return ScreenCoordinates(screen ? QRectF(screen->geometry()) : QRectF());
}

QPointF ScreenCoordinates::toScreen(const QPointF& qt) const
{
    return {qt.x() - m_primary.x(), baseline() - qt.y()};
}

QRectF ScreenCoordinates::toScreen(const QRectF& qt) const
{
    // The far edge in Qt becomes the origin: with the baseline at 1080, y = 100 and height 50 give
    // 1080 - 150 = 930.
    return {qt.x() - m_primary.x(), baseline() - (qt.y() + qt.height()), qt.width(), qt.height()};
}

QPointF ScreenCoordinates::fromScreen(const QPointF& screen) const
{
    return {screen.x() + m_primary.x(), baseline() - screen.y()};
}

QRectF ScreenCoordinates::fromScreen(const QRectF& screen) const
{
    return {screen.x() + m_primary.x(), baseline() - (screen.y() + screen.height()), screen.width(),
        screen.height()};
}

QRectF ScreenCoordinates::contentToScreen(const QRectF& content, const QRectF& windowFrame)
{
    return {windowFrame.x() + content.x(),
        windowFrame.y() + windowFrame.height() - (content.y() + content.height()), content.width(),
        content.height()};
}

QRectF ScreenCoordinates::screenToContent(const QRectF& screen, const QRectF& windowFrame)
{
    return {screen.x() - windowFrame.x(),
        windowFrame.y() + windowFrame.height() - (screen.y() + screen.height()), screen.width(),
        screen.height()};
}

QPointF ScreenCoordinates::screenToContent(const QPointF& screen, const QRectF& windowFrame)
{
    return {screen.x() - windowFrame.x(), windowFrame.y() + windowFrame.height() - screen.y()};
}

} // namespace pelvane
