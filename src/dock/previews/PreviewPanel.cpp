/*
 * Hosts one preview row at a time in a frameless tool window that stays out of the focus. Showing
 * a row makes it a child, derives the panel's frame from the row's size, the anchor and the
 * screens, then sets the window level, shape and stacking in that order. A compositing change
 * reaches both the row and the window shape, through the same applyShape that show uses.
 */
#include "dock/previews/PreviewPanel.h"

#include "core/previews/PreviewGeometry.h"
#include "dock/previews/PreviewRow.h"
#include "platform/PanelWindowSystem.h"
#include "platform/ScreenCoordinates.h"
#include "platform/Screens.h"
#include "widgets/kit/DockBackdrop.h"
#include "widgets/kit/HoverHelp.h"

#include <QWindow>

namespace pelvane {

PreviewPanel::PreviewPanel(Screens* screens, PanelWindowSystem* windows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_screens(screens)
    , m_windows(windows)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    showHelpWhileInactive(this);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setFocusPolicy(Qt::NoFocus);
    if (m_windows) {
        connect(m_windows, &PanelWindowSystem::compositingChanged, this, [this] {
            if (m_row)
                m_row->setCompositing(m_windows->isCompositing());
            applyShape();
        });
    }
}

void PreviewPanel::show(PreviewRow* row, QPointF anchor, DockEdge edge)
{
    // The old row is deleted only once control is back in the event loop, so a handler of it that
    // is still running can finish. The row passed in must therefore be a new one, not the one
    // already held.
    if (m_row)
        m_row->deleteLater();
    m_row = row;
    // Setting a parent hides a widget in Qt, hence the explicit show of the row below.
    row->setParent(this);
    row->move(0, 0);
    if (m_windows)
        row->setCompositing(m_windows->isCompositing());
    row->show();

    QList<QRectF> screens;
    if (m_screens) {
        for (const ScreenInfo& screen : m_screens->screens())
            screens << screen.frame;
    }
    const QRectF frame = PreviewGeometry::panelFrame(anchor, edge, QSizeF(row->size()), screens);
    setGeometry(ScreenCoordinates::ofPrimaryScreen().fromScreen(frame).toRect());
    if (m_windows && !m_levelSet) {
        // Asking for the id creates the native window; before that windowHandle() is null and
        // there is nothing to set a level on.
        winId();
        if (QWindow* window = windowHandle()) {
            m_windows->setLevel(*window, PanelWindowSystem::Level::overDock);
            m_levelSet = true;
        }
    }
    applyShape();
    QWidget::show();
    raise();
}

QRectF PreviewPanel::screenFrame() const
{
    return ScreenCoordinates::ofPrimaryScreen().toScreen(QRectF(geometry()));
}

void PreviewPanel::applyShape()
{
    // Compositing may change before the panel was first shown, when no native window exists yet;
    // show calls this again once there is one.
    QWindow* window = windowHandle();
    if (!m_windows || !window)
        return;
    if (m_windows->isCompositing())
        m_windows->setDrawnRegion(*window, std::nullopt);
    else
        m_windows->setDrawnRegion(*window, DockBackdrop::shape(size(), PreviewRow::cornerRadius));
}

} // namespace pelvane
